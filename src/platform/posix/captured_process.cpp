/*
 * Spawns a child with its output streams on two pipes, collects what it writes and turns its end
 * into an exit code. start_captured hands back the pid and the read ends, read_output consumes
 * those, and reap comes last because it gives up the pid. read_output may signal the child by that
 * pid, so it must not run after reap. wait_until_ended fits in between for a caller that still
 * needs the pid to be valid. Calls interrupted by a signal are retried.
 */
#include "platform/posix/captured_process.h"

#include "platform/nul_argument.h"
#include "platform/posix/os_error.h"
#include "platform/posix/program_launch.h"

#include <array>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tovrin::platform::posix {
namespace {

struct Pipe {
    UniqueFd read_end;
    UniqueFd write_end;
};

std::expected<Pipe, int> make_pipe() {
    std::array<int, 2> ends{};
    // O_CLOEXEC is set as the pipe is created, so a program started from another thread at the
    // same moment cannot inherit an end and hold the pipe open.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return std::unexpected(errno);
    }
    return Pipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    // Not copyable, as a copy would destroy the same actions twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// The child starts with no blocked and no ignored signals, whatever this process (or the
// thread calling) has set up for itself, e.g. an ignored SIGPIPE.
class SpawnAttributes {
public:
    SpawnAttributes() {
        ::posix_spawnattr_init(&attributes_);
        sigset_t signals;
        ::sigemptyset(&signals);
        ::posix_spawnattr_setsigmask(&attributes_, &signals);
        ::sigfillset(&signals);
        ::posix_spawnattr_setsigdefault(&attributes_, &signals);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

} // namespace

std::expected<CapturedProcess, std::string> start_captured(const std::filesystem::path& program,
                                                           std::span<const std::string> arguments) {
    if (contains_nul(program, arguments)) {
        return std::unexpected(std::string(nul_argument_message));
    }
    const auto executable = find_program(program);
    if (!executable) {
        return std::unexpected(os_message(executable.error()));
    }
    auto out = make_pipe();
    if (!out) {
        return std::unexpected(os_message(out.error()));
    }
    auto err = make_pipe();
    if (!err) {
        return std::unexpected(os_message(err.error()));
    }

    // The actions run in the child in the order they are added. Closing everything from descriptor
    // 3 up has to come last, because the dup2 steps still need the pipe ends. The duplicates on 1
    // and 2 do not carry close-on-exec, so they survive into the program.
    SpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), out->write_end.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.get(), err->write_end.get(), STDERR_FILENO);
    // Descriptors other modules opened without O_CLOEXEC (a listening socket) stay here.
    ::posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    SpawnAttributes attributes;

    const ArgumentVector argv(program, arguments);
    pid_t child = 0;
    // posix_spawn returns the error number itself, so errno is not consulted here.
    const int spawn_error = ::posix_spawn(&child, executable->c_str(), actions.get(),
                                          attributes.get(), argv.get(), environ);
    if (spawn_error != 0) {
        return std::unexpected(os_message(spawn_error));
    }
    // Only the child may hold the write ends now, or the reads never see the end.
    return CapturedProcess{child, std::move(out->read_end), std::move(err->read_end)};
}

// Drains both pipes together: reading one to its end first would deadlock as soon as the
// child fills the other one's buffer.
int read_output(CapturedProcess& process, ProcessResult& result, std::size_t limit) {
    // Taking both read ends into locals closes them on every way out, and leaves `process` with
    // just the pid to use.
    const UniqueFd out = std::move(process.output);
    const UniqueFd err = std::move(process.error);
    std::array<pollfd, 2> watched{pollfd{out.get(), POLLIN, 0}, pollfd{err.get(), POLLIN, 0}};
    std::array<std::string*, 2> sinks{&result.standard_output, &result.standard_error};
    std::array<char, 64 * 1024> chunk{};
    int open_count = 2;
    while (open_count > 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A closed write end shows up as POLLHUP even though only POLLIN was asked for, so any
        // nonzero revents leads to a read, which then returns 0 at the end of the stream.
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].fd < 0 || watched[i].revents == 0) {
                continue;
            }
            const ssize_t count = ::read(watched[i].fd, chunk.data(), chunk.size());
            if (count > 0) {
                std::string& sink = *sinks[i];
                sink.append(chunk.data(), static_cast<std::size_t>(count));
                // Exactly `limit` bytes are still allowed. With a limit of 100 and 90 bytes held,
                // a read of 20 makes 110, which is cut back to 100 and ends the child.
                if (sink.size() > limit) {
                    sink.resize(limit);
                    result.output_over_limit = true;
                    ::kill(process.pid, SIGKILL);
                    return 0;
                }
            } else if (count == 0 || errno != EINTR) {
                watched[i].fd = -1; // poll skips negative descriptors
                --open_count;
            }
        }
    }
    return 0;
}

int wait_until_ended(pid_t child) {
    siginfo_t info{};
    // WNOWAIT leaves the child waitable, so a later reap still gets its status.
    while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Succeeds once per child, since a successful waitpid releases the pid.
std::expected<int, int> reap(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::unexpected(errno);
        }
    }
    // The exit status is meaningful only for a child that exited by itself, so the signal case is
    // taken first. A child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

} // namespace tovrin::platform::posix
