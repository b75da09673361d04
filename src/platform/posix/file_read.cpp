// Reading a whole file in one pass: the buffer is sized once from the file's length, so
// a big file costs one allocation and a few large reads.

#include "platform/platform.h"
#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

using posix::UniqueFd;

// Reads until `size` bytes or the end of the file; returns the count, or -1 with errno.
ssize_t read_up_to(int fd, char* data, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t count = ::read(fd, data + filled, size - filled);
        if (count > 0) {
            filled += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            return -1;
        }
    }
    return static_cast<ssize_t>(filled);
}

} // namespace

std::expected<std::string, std::string> read_file(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return std::unexpected(posix::last_os_message());
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return std::unexpected(posix::last_os_message());
    }

    std::string bytes;
    int read_error = 0;
    const std::size_t expected_size =
        S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (expected_size > 0) {
        bytes.resize_and_overwrite(expected_size, [&](char* data, std::size_t size) {
            const ssize_t count = read_up_to(fd.get(), data, size);
            if (count < 0) {
                read_error = errno;
                return std::size_t{0};
            }
            return static_cast<std::size_t>(count);
        });
        if (read_error != 0) {
            return std::unexpected(posix::os_message(read_error));
        }
        if (bytes.size() < expected_size) {
            return bytes; // the file shrank while we read: what is left is all there is
        }
    }

    // Files that grew since fstat, and ones whose size the system does not know (pipes,
    // /proc), are read on to their end.
    std::array<char, 64 * 1024> chunk{};
    while (true) {
        const ssize_t count = read_up_to(fd.get(), chunk.data(), chunk.size());
        if (count < 0) {
            return std::unexpected(posix::last_os_message());
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
        if (static_cast<std::size_t>(count) < chunk.size()) {
            return bytes;
        }
    }
}

} // namespace tovrin::platform
