// Environment variables and the folders derived from them.

#include "platform/platform.h"
#include "platform/win32/environment_variable.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace tovrin::platform {
namespace {

using win32::wide_env;

constexpr const wchar_t* data_folder_name = L"TovrinNotepad";

// Drops a trailing separator unless it is the root's own ("C:\").
std::filesystem::path without_trailing_separator(std::filesystem::path path) {
    if (!path.has_filename() && path.has_relative_path()) {
        return path.parent_path();
    }
    return path;
}

} // namespace

std::optional<std::string> env(std::string_view name) {
    auto value = wide_env(win32::to_wide(name));
    if (!value) {
        return std::nullopt;
    }
    return win32::to_utf8(*value);
}

std::filesystem::path temp_folder() {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            return std::filesystem::path(L"C:\\Windows\\Temp");
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return without_trailing_separator(std::filesystem::path(buffer));
        }
        buffer.resize(length);
    }
}

// An empty APPDATA counts as unset: it would make the folder relative to the current one.
std::filesystem::path data_folder() {
    if (auto appdata = wide_env(L"APPDATA"); appdata && !appdata->empty()) {
        return std::filesystem::path(*appdata) / data_folder_name;
    }
    return temp_folder() / data_folder_name;
}

std::optional<std::filesystem::path> executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::nullopt;
        }
        // A full buffer means the name was cut short.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace tovrin::platform
