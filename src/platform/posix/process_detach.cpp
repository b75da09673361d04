// Starting a program that outlives its starter and is never waited for.
//
// The child forks once more and exits at once, so the program itself is adopted by init
// (or the session's subreaper) and no zombie stays behind in this process. A close-on-exec
// pipe carries an exec failure back from the grandchild: the pipe ends empty when exec
// succeeded. Between fork and exec only async-signal-safe calls are made, since other
// threads of this process may hold locks at the moment of the fork.

#include "platform/nul_argument.h"
#include "platform/platform.h"
#include "platform/posix/program_launch.h"
#include "platform/posix/unique_fd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

using posix::UniqueFd;

[[noreturn]] void report_and_exit(int status_fd, int error) {
    [[maybe_unused]] const ssize_t written = ::write(status_fd, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void become_program(const char* executable, char* const* argv, int null_fd,
                                 int status_fd) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
        report_and_exit(status_fd, errno);
    }
    if (grandchild > 0) {
        ::_exit(0);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &default_action, nullptr);
    }
    ::dup2(null_fd, STDIN_FILENO);
    // Descriptors other modules opened without O_CLOEXEC (a listening socket) stay here.
    if (::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        // Kernels before 5.11 lack the flag: mark them one by one.
        const long limit = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
        for (int fd = STDERR_FILENO + 1; fd < limit; ++fd) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    ::execv(executable, argv);
    report_and_exit(status_fd, errno);
}

} // namespace

bool start_detached(const std::filesystem::path& program, std::span<const std::string> arguments) {
    if (contains_nul(program, arguments)) {
        return false;
    }
    const auto executable = posix::find_program(program);
    if (!executable) {
        return false;
    }
    const posix::ArgumentVector argv(program, arguments);
    UniqueFd null_fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    std::array<int, 2> status{};
    if (!null_fd.valid() || ::pipe2(status.data(), O_CLOEXEC) != 0) {
        return false;
    }
    UniqueFd status_read(status[0]);
    UniqueFd status_write(status[1]);

    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        become_program(executable->c_str(), argv.get(), null_fd.get(), status_write.get());
    }
    status_write.reset();
    int child_status = 0;
    while (::waitpid(child, &child_status, 0) < 0 && errno == EINTR) {
    }

    int exec_error = 0;
    ssize_t count = 0;
    do {
        count = ::read(status_read.get(), &exec_error, sizeof exec_error);
    } while (count < 0 && errno == EINTR);
    return count == 0;
}

} // namespace tovrin::platform
