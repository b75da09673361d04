// Running a program to completion with its output captured.

#include "platform/platform.h"
#include "platform/posix/captured_process.h"
#include "platform/posix/os_error.h"

namespace tovrin::platform {

std::expected<ProcessResult, std::string> run_hidden(const std::filesystem::path& program,
                                                     std::span<const std::string> arguments,
                                                     std::size_t output_limit) {
    // A failed start already carries its message, which is moved on unchanged; the two later steps
    // give errno values that are turned into text here.
    auto process = posix::start_captured(program, arguments);
    if (!process) {
        return std::unexpected(std::move(process.error()));
    }
    ProcessResult result;
    const int read_error = posix::read_output(*process, result, output_limit);
    // Reaping comes before either error is looked at, so a failed read still collects the child's
    // exit status.
    const auto exit_code = posix::reap(process->pid);
    // When both steps failed, the read error is the one reported.
    if (read_error != 0) {
        return std::unexpected(posix::os_message(read_error));
    }
    if (!exit_code) {
        return std::unexpected(posix::os_message(exit_code.error()));
    }
    result.exit_code = *exit_code;
    return result;
}

} // namespace tovrin::platform
