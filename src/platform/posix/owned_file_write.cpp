// Replacing a file the program owns so that a crash leaves either the old or the new
// contents, never a torn mix: write a temporary, flush it, rename it over the target.

#include "platform/platform.h"
#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

using posix::UniqueFd;

constexpr mode_t new_file_mode = 0666; // narrowed by the umask, as for any new file

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO; // no progress: give up rather than spin
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Some files cannot be synced (EINVAL: character devices, some FUSE file systems); that
// is no reason to call the write failed.
bool sync(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// Writes, flushes and closes; returns 0 or the errno of the step that failed, taken
// before anything else can overwrite it.
int write_and_close(UniqueFd fd, std::string_view bytes) {
    if (!write_all(fd.get(), bytes) || !sync(fd.get()) || !fd.close()) {
        return errno;
    }
    return 0;
}

std::optional<mode_t> permissions_of(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return info.st_mode & 0777;
}

bool replace_through_temporary(const std::filesystem::path& target, std::string_view bytes,
                               const std::filesystem::path& temporary) {
    // A rename needs only the folder's permission: it must not replace a file the user may
    // not write. The direct write then fails with the file's own error.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) {
        return false;
    }
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode));
    if (!fd.valid()) {
        return false;
    }
    // The replacement keeps the old file's permissions, so a private file stays private.
    if (const auto mode = permissions_of(target)) {
        ::fchmod(fd.get(), *mode);
    }
    if (write_and_close(std::move(fd), bytes) == 0 &&
        ::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

} // namespace

std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  std::string_view bytes,
                                                  const std::filesystem::path& temporary) {
    if (replace_through_temporary(target, bytes, temporary)) {
        return {};
    }
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode));
    if (!fd.valid()) {
        return std::unexpected(posix::last_os_message());
    }
    if (const int error = write_and_close(std::move(fd), bytes); error != 0) {
        return std::unexpected(posix::os_message(error));
    }
    return {};
}

} // namespace tovrin::platform
