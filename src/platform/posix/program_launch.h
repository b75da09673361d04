#pragma once
// What starting a program needs before the process is created: the executable found the
// way a shell finds it, and an argv in the form exec takes.

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tovrin::platform::posix {

// The file to execute: a program with a slash in its name is taken as it is, any other is
// searched for in PATH. Finding it before the process is created is what lets a missing
// program be reported as an error rather than as the child's exit code 127. The error is
// an errno value.
std::expected<std::filesystem::path, int> find_program(const std::filesystem::path& program);

// argv for exec: the program followed by the arguments, null-terminated. The pointers
// point into `storage`, so the object is not copyable.
class ArgumentVector {
public:
    ArgumentVector(const std::filesystem::path& program, std::span<const std::string> arguments);
    ArgumentVector(const ArgumentVector&) = delete;
    ArgumentVector& operator=(const ArgumentVector&) = delete;

    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
};

} // namespace tovrin::platform::posix
