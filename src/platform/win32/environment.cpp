// Environment variables and the folders derived from them.

#include "platform/platform.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace tovrin::platform {
namespace {

constexpr const wchar_t* data_folder_name = L"TovrinNotepad";

std::optional<std::wstring> wide_env(const std::wstring& name) {
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length =
            GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
                return std::nullopt;
            }
            return std::wstring();
        }
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        // Too small: length is the size needed, terminator included. The variable may grow
        // again before the next call, hence the loop.
        value.resize(length);
    }
}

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
