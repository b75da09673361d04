#include "platform/show_in_folder.h"

#include "platform/platform.h"

#include <array>
#include <windows.h>

namespace tovrin::platform {

std::optional<ProgramCall> show_in_folder_call(const std::filesystem::path& file) {
    // From the system folder, never through PATH: a program of that name in the current
    // folder or on PATH must not be the one started.
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return std::nullopt;
    }
    return ProgramCall{.program = std::filesystem::path(folder.data()) / L"explorer.exe",
                       .arguments = {"/select," + path_to_text(file)}};
}

} // namespace tovrin::platform
