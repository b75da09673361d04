#pragma once
// The system's dialogs for choosing files to open and a name to save under. They are modal to
// the program's window. On Windows the common item dialog runs inside `show_file_dialog`; on
// Linux the GTK dialog (zenity, else kdialog) runs as a child process while the window keeps
// painting, and its answer is collected by polling.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::platform {

enum class FileDialogKind : std::uint8_t { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    // Where the dialog starts; the system's choice when absent.
    std::optional<std::filesystem::path> start_folder;
    // The file name proposed by a save dialog.
    std::string suggested_name;
    // The window the dialog belongs to: an HWND on Windows, an X11 window id on Linux; 0 for
    // none.
    std::uint64_t owner_window = 0;
};

// The chosen files (one for a save, one or more for an open), nothing when the user
// cancelled, or the error text when no dialog could be shown.
using FileDialogAnswer = std::expected<std::vector<std::filesystem::path>, std::string>;

// A dialog on screen. Dropping it takes the dialog off the screen.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The answer once the user has given it; nothing while the dialog is still up.
    virtual std::optional<FileDialogAnswer> poll() = 0;
};

// Shows the dialog with the file types "Text documents" (*.txt) and "All files", and for a
// save the default extension "txt". `on_answered` runs once, on any thread, when the answer
// is ready, so that the window can look at it at once.
std::unique_ptr<FileDialog> show_file_dialog(const FileDialogRequest& request,
                                             std::function<void()> on_answered);

} // namespace tovrin::platform
