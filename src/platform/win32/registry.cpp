// The registry wrappers over the wide Win32 registry API.

#include "platform/registry.h"

#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <windows.h>

namespace tovrin::platform::registry {
namespace {

HKEY root_key(Root root) {
    return root == Root::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Full leaves the switch for the last return, so a value outside the enum still gets a result.
REGSAM rights(Access access) {
    switch (access) {
    case Access::Read:
        return KEY_READ;
    case Access::QueryAndSetValues:
        return KEY_QUERY_VALUE | KEY_SET_VALUE;
    case Access::Full:
        break;
    }
    return KEY_ALL_ACCESS;
}

// Registry calls return their error code instead of leaving it to GetLastError, so the status
// itself is turned into the message.
std::expected<void, std::string> checked(LSTATUS status) {
    if (status != ERROR_SUCCESS) {
        return std::unexpected(win32::os_message(static_cast<unsigned long>(status)));
    }
    return {};
}

// `size` counts bytes, not characters, and for a string it must include the terminator.
std::expected<void, std::string> set_value(HKEY key, std::string_view name, DWORD type,
                                           const void* data, std::size_t size) {
    const std::wstring wide_name = win32::to_wide(name);
    return checked(RegSetValueExW(key, wide_name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                  static_cast<DWORD>(size)));
}

// Stored strings may end in no null, one or several, so the trailing ones go first. The nulls left
// in a REG_MULTI_SZ separate its strings and become line breaks: "a\0b\0\0" gives "a\nb". In the
// other order the ending nulls would become blank lines.
std::string value_text(std::wstring text, DWORD type) {
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    if (type == REG_MULTI_SZ) {
        for (wchar_t& unit : text) {
            if (unit == L'\0') {
                unit = L'\n';
            }
        }
    }
    return win32::to_utf8(text);
}

} // namespace

// The source is left with null, which the destructor skips, so each handle is closed once.
Key::Key(Key&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Key& Key::operator=(Key&& other) noexcept {
    // Without this test, assigning a key to itself would close the handle it goes on using.
    if (this != &other) {
        if (handle_ != nullptr) {
            RegCloseKey(handle_);
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Key::~Key() {
    if (handle_ != nullptr) {
        RegCloseKey(handle_);
    }
}

std::expected<void, std::string> Key::set_string(std::string_view name, std::string_view value) {
    const std::wstring wide = win32::to_wide(value);
    // The terminator is stored too: "ab" is written as 3 units, 6 bytes.
    return set_value(handle_, name, REG_SZ, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

std::expected<void, std::string> Key::set_dword(std::string_view name, std::uint32_t value) {
    const DWORD data = value;
    return set_value(handle_, name, REG_DWORD, &data, sizeof(data));
}

// Deleting a value that does not exist is reported as an error, not as success.
std::expected<void, std::string> Key::delete_value(std::string_view name) {
    const std::wstring wide_name = win32::to_wide(name);
    return checked(RegDeleteValueW(handle_, wide_name.c_str()));
}

// A missing value, a failed read and a type that holds no string all give nullopt. REG_EXPAND_SZ
// text comes back with its %NAME% references unexpanded.
std::optional<std::string> Key::read_string(std::string_view name) const {
    const std::wstring wide_name = win32::to_wide(name);
    // Most values fit the first buffer; a larger one says how big it is and is read again.
    std::vector<BYTE> buffer(2048);
    DWORD type = 0;
    for (;;) {
        // The call takes the capacity in `size` and overwrites it with the value's length, so it
        // is set again on each round.
        auto size = static_cast<DWORD>(buffer.size());
        const LSTATUS status =
            RegQueryValueExW(handle_, wide_name.c_str(), nullptr, &type, buffer.data(), &size);
        if (status == ERROR_MORE_DATA) {
            // Another process may enlarge the value between two reads, hence a loop rather than a
            // single retry.
            buffer.resize(size);
            continue;
        }
        if (status != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)) {
            return std::nullopt;
        }
        // The division drops an odd last byte: 7 stored bytes give 3 units.
        std::wstring text(size / sizeof(wchar_t), L'\0');
        std::copy_n(buffer.data(), text.size() * sizeof(wchar_t),
                    reinterpret_cast<BYTE*>(text.data()));
        return value_text(std::move(text), type);
    }
}

// Opens the key if it exists, otherwise creates it along with missing parents. It asks for full
// access, which ordinary users are normally refused under the local machine root.
std::expected<Key, std::string> create_key(Root root, std::string_view path) {
    const std::wstring wide = win32::to_wide(path);
    HKEY key = nullptr;
    const LSTATUS status =
        RegCreateKeyExW(root_key(root), wide.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (auto ok = checked(status); !ok) {
        return std::unexpected(ok.error());
    }
    return Key(key);
}

// Unlike create_key, this fails when the key is missing.
std::expected<Key, std::string> open_key(Root root, std::string_view path, Access access) {
    const std::wstring wide = win32::to_wide(path);
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(root_key(root), wide.c_str(), 0, rights(access), &key);
    if (auto ok = checked(status); !ok) {
        return std::unexpected(ok.error());
    }
    return Key(key);
}

// Removes the key's subkeys and values at every depth along with the key itself.
std::expected<void, std::string> delete_tree(Root root, std::string_view path) {
    const std::wstring wide = win32::to_wide(path);
    return checked(RegDeleteTreeW(root_key(root), wide.c_str()));
}

} // namespace tovrin::platform::registry
