/*
 * Finds the file to execute and builds the argument array for exec. The search walks the PATH
 * entries in order and stops at the first regular file this process may execute. Both steps
 * allocate memory, so they belong before a fork.
 */
#include "platform/posix/program_launch.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::platform::posix {
namespace {

bool is_executable_file(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::expected<std::filesystem::path, int> find_program(const std::filesystem::path& program) {
    const std::string& name = program.native();
    if (name.empty()) {
        return std::unexpected(ENOENT);
    }
    if (name.find('/') != std::string::npos) {
        if (::access(name.c_str(), X_OK) != 0) {
            return std::unexpected(errno);
        }
        return program;
    }
    const char* variable = std::getenv("PATH");
    std::string_view search = variable != nullptr ? variable : "/bin:/usr/bin";
    while (true) {
        const std::size_t colon = search.find(':');
        // With no colon left, substr takes the whole rest, so the last entry is tried before the
        // loop gives up. "/a::/b" yields "/a", an empty entry, then "/b".
        const std::string_view folder = search.substr(0, colon);
        // An empty entry stands for the current directory.
        std::filesystem::path candidate =
            folder.empty() ? program : std::filesystem::path(folder) / program;
        if (is_executable_file(candidate)) {
            // The current directory is written out: "tool" becomes "./tool".
            return folder.empty() ? std::filesystem::path(".") / program : candidate;
        }
        if (colon == std::string_view::npos) {
            return std::unexpected(ENOENT);
        }
        search.remove_prefix(colon + 1);
    }
}

ArgumentVector::ArgumentVector(const std::filesystem::path& program,
                               std::span<const std::string> arguments) {
    storage_.reserve(arguments.size() + 1);
    storage_.push_back(program.native());
    storage_.insert(storage_.end(), arguments.begin(), arguments.end());
    pointers_.reserve(storage_.size() + 1);
    // Pointers are taken only once storage_ is complete: growing it later could move the strings,
    // and short ones hold their characters inside themselves.
    for (std::string& argument : storage_) {
        pointers_.push_back(argument.data());
    }
    pointers_.push_back(nullptr);
}

} // namespace tovrin::platform::posix
