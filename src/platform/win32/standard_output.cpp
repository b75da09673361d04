#include "platform/platform.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <windows.h>

namespace tovrin::platform {
namespace {

bool is_usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A GUI-subsystem program gets no console of its own; the one of the program that started it
// is borrowed, as far as there is one.
std::optional<win32::UniqueHandle> parent_console_output() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return std::nullopt;
    }
    win32::UniqueHandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    if (!console.valid()) {
        return std::nullopt;
    }
    return console;
}

bool write_all(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// A console is written in UTF-16, whatever its code page; a file or pipe gets UTF-8 with the
// system's line breaks.
bool write_to(HANDLE handle, std::string_view text) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = win32::to_wide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0 &&
               written == wide.size();
    }
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return write_all(handle, bytes);
}

} // namespace

bool write_standard_output(std::string_view text) {
    if (const HANDLE inherited = GetStdHandle(STD_OUTPUT_HANDLE); is_usable(inherited)) {
        return write_to(inherited, text);
    }
    const auto console = parent_console_output();
    return console && write_to(console->get(), text);
}

} // namespace tovrin::platform
