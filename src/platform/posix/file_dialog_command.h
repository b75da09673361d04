#pragma once
// The command line that shows a file dialog: zenity (the GTK dialog) when PATH has it,
// else kdialog.

#include "platform/file_dialog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::platform::posix {

struct FileDialogCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    // Whether the program makes its window a dialog of the owner window itself.
    bool attaches_itself = true;
};

// Nothing when neither program is installed.
std::optional<FileDialogCommand> file_dialog_command(const FileDialogRequest& request);

// Both programs print the chosen files one to a line: a newline is the one separator a
// name picked in a dialog practically never holds.
inline constexpr char file_dialog_separator = '\n';

} // namespace tovrin::platform::posix
