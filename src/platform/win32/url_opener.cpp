// Web pages go to the URL protocol handler through rundll32.exe, shell addresses to
// explorer.exe; both are named by their full path in the Windows folders, so that no program
// of that name in the current folder or in PATH is started instead.

#include "platform/url_opener.h"

#include "platform/platform.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <windows.h>

namespace tovrin::platform {
namespace {

std::optional<std::filesystem::path> folder_from(UINT (*get)(LPWSTR, UINT)) {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = get(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return std::nullopt;
    }
    folder.resize(length);
    return std::filesystem::path(folder);
}

} // namespace

void start_url_opener(std::string_view url) {
    if (const auto system = folder_from(GetSystemDirectoryW)) {
        const std::array<std::string, 2> arguments = {"url.dll,FileProtocolHandler",
                                                      std::string(url)};
        start_detached(*system / L"rundll32.exe", arguments);
    }
}

void start_shell_opener(std::string_view uri) {
    if (const auto windows = folder_from(GetWindowsDirectoryW)) {
        const std::array<std::string, 1> arguments = {std::string(uri)};
        start_detached(*windows / L"explorer.exe", arguments);
    }
}

} // namespace tovrin::platform
