#pragma once
// A program started as a child with its input from /dev/null and both output streams
// captured through pipes, never through a shell; and the two halves of collecting its
// outcome, so that a caller waiting on another thread can still stop it safely.

#include "platform/platform.h"
#include "platform/posix/unique_fd.h"

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <sys/types.h>

namespace tovrin::platform::posix {

struct CapturedProcess {
    pid_t pid = 0;
    UniqueFd output;
    UniqueFd error;
};

// A program named without a folder is searched for in PATH. The error is the text to show.
std::expected<CapturedProcess, std::string> start_captured(const std::filesystem::path& program,
                                                           std::span<const std::string> arguments);

// Reads both streams to their ends into `result` and closes them; 0 or an errno value.
// A stream that passes `limit` bytes ends the child (which is not reaped yet, so the signal
// cannot reach another process) and the reading: `result` says so.
int read_output(CapturedProcess& process, ProcessResult& result,
                std::size_t limit = no_output_limit);

// Blocks until the child has ended without reaping it: until it is reaped its id cannot
// be taken by another process, so a signal sent in the meantime reaches only this child.
// 0 or an errno value.
int wait_until_ended(pid_t child);

// Reaps the child (waiting for it if need be): its exit code, 128 + the signal for one that
// was killed (as shells report it), or an errno value.
std::expected<int, int> reap(pid_t child);

} // namespace tovrin::platform::posix
