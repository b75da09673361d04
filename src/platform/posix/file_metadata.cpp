// Canonical paths and last-write stamps.

#include "platform/platform.h"

#include <sys/stat.h>

namespace tovrin::platform {

// Resolves symbolic links and dot segments to an absolute path. The file has to exist; otherwise
// the system's error text is returned.
std::expected<std::filesystem::path, std::string>
canonical_path(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error) {
        return std::unexpected(error.message());
    }
    return canonical;
}

// stat follows symbolic links, so the stamp is the target's; any failure, not just a missing file,
// gives nothing.
std::optional<FileTime> last_write_time(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileTime{.seconds = info.st_mtim.tv_sec, .nanoseconds = info.st_mtim.tv_nsec};
}

} // namespace tovrin::platform
