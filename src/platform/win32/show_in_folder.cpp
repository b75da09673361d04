/*
 * Builds, but does not start, the Explorer call that opens a file's folder with the file selected.
 */
#include "platform/show_in_folder.h"

#include "platform/platform.h"
#include "platform/system_program.h"

namespace tovrin::platform {

std::optional<ProgramCall> show_in_folder_call(const std::filesystem::path& file) {
    return ProgramCall{.program = system_program(L"explorer.exe"),
                       .arguments = {"/select," + path_to_text(file)}};
}

} // namespace tovrin::platform
