#pragma once
// What a dialog program's outcome means: the chosen files, a cancel, or an error text.

#include "platform/file_dialog.h"
#include "platform/platform.h"

#include <filesystem>

namespace tovrin::platform::posix {

// Nothing printed with exit code 1 (or 0) is a cancel (stderr is ignored there: GTK writes warnings
// of its own on every run). A save gets the default extension appended when the chosen name
// has none, and neither the name nor the name with it exists: the program does not say
// which file type was selected, and a file the user did not confirm is never written over.
FileDialogAnswer file_dialog_answer(const std::filesystem::path& program, FileDialogKind kind,
                                    const ProcessResult& outcome);

} // namespace tovrin::platform::posix
