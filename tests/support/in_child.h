#pragma once
// Runs a piece of a test in a forked child, for what changes the process itself (limits,
// mounts, the user): the child reports back what went wrong as text, nothing when all went
// well. POSIX only.

#include <array>
#include <functional>
#include <grp.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace tovrin::test_support {

// The report's marker for a child that could not set up what the test needs.
inline constexpr std::string_view unavailable = "unavailable: ";

inline std::string in_child(const std::function<std::string()>& body) {
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const std::string report = body();
        std::string_view rest = report;
        while (!rest.empty()) {
            const ssize_t count = ::write(ends[1], rest.data(), rest.size());
            if (count <= 0) {
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(count));
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string report;
    std::array<char, 512> chunk{};
    ssize_t count = 0;
    while ((count = ::read(ends[0], chunk.data(), chunk.size())) > 0) {
        report.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        report += " (the child did not end normally)";
    }
    return report;
}

inline constexpr uid_t nobody_user = 65534;
inline constexpr gid_t nobody_group = 65534;

// Makes the calling process the user nobody, for good: call it in a child. Whether it could.
inline bool become_nobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody_group) == 0 &&
           ::setuid(nobody_user) == 0;
}

} // namespace tovrin::test_support
