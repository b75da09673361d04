#pragma once
// Showing a file in the system's file manager, with the file selected where the system can.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::platform {

struct ProgramCall {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};

// The program that shows `file` in its folder, to be started without waiting for it. On
// Windows: explorer.exe from the system folder with "/select,<file>". Elsewhere: the desktop's
// file manager through its FileManager1 D-Bus interface, and when that call cannot be made,
// the folder opened with xdg-open; a small shell script tries one after the other, so the
// frame never waits for either. The paths travel as arguments, never inside the script.
// Nothing when the system cannot say where its file manager is.
std::optional<ProgramCall> show_in_folder_call(const std::filesystem::path& file);

} // namespace tovrin::platform
