/*
 * Turns an exclusive flock on a created-if-missing file into a lock object whose descriptor
 * carries the lock until release closes it.
 */
#include "platform/file_lock.h"

#include "platform/posix/os_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace tovrin::platform {

std::expected<FileLock, FileLockError> FileLock::try_take(const std::filesystem::path& path) {
    // A symbolic link as the last path component fails the open and reports Unavailable.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return std::unexpected(
            FileLockError{FileLockFailure::Unavailable, posix::last_os_message()});
    }
    FileLock lock(static_cast<std::uintptr_t>(fd));
    int result = 0;
    do {
        // The lock belongs to this open, so a second try_take on the same file reports Busy even
        // within one process.
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        return std::unexpected(FileLockError{error == EWOULDBLOCK ? FileLockFailure::Busy
                                                                  : FileLockFailure::Unavailable,
                                             posix::os_message(error)});
    }
    return lock;
}

// Closing the only descriptor of the open file ends the lock.
void FileLock::release() {
    // Storing none first makes a repeated release do nothing.
    if (const std::uintptr_t fd = std::exchange(handle_, none); fd != none) {
        ::close(static_cast<int>(fd));
    }
}

} // namespace tovrin::platform
