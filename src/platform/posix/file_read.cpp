// Reading a whole file in one pass: the buffer is sized once from the file's length, so
// a big file costs one allocation and a few large reads. For a big file the first touch of
// the fresh buffer's pages costs more than copying the bytes out of the page cache, so the
// buffer is advised for huge pages and filled by several threads, each faulting in its own
// part. They fault it in from user mode, a stretch ahead of each read: a page fault taken
// inside the read, in the kernel, holds the process's memory-map lock, and readers faulting
// in a big buffer that way kept the UI thread's allocations waiting on that lock for up to a
// third of a second; a fault taken in user mode locks only the mapping it falls in.

#include "platform/huge_pages.h"
#include "platform/parallel_parts.h"
#include "platform/platform.h"
#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tovrin::platform {
namespace {

using posix::UniqueFd;

// Below this a single thread is faster than starting others.
constexpr std::size_t bytes_per_part = std::size_t{4} << 20;
// What a reader touches and then reads in one go, and how often the progress moves.
constexpr std::size_t stretch_bytes = std::size_t{4} << 20;

// The outcome of filling one buffer: how many bytes arrived, and the errno of a failed read.
struct Filled {
    std::size_t count = 0;
    int error = 0;
};

// Reads until `size` bytes or the end of the file: at `offset`, or without one from the
// current position (pipes cannot seek).
Filled read_up_to(int fd, char* data, std::size_t size, std::optional<std::size_t> offset) {
    Filled filled;
    while (filled.count < size) {
        const ssize_t count = offset ? ::pread(fd, data + filled.count, size - filled.count,
                                               static_cast<off_t>(*offset + filled.count))
                                     : ::read(fd, data + filled.count, size - filled.count);
        if (count > 0) {
            filled.count += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            filled.error = errno;
            break;
        }
    }
    return filled;
}

// Takes the page faults of a fresh stretch in user mode, one write per page.
void touch_pages(char* data, std::size_t size) {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (std::size_t at = 0; at < size; at += page) {
        static_cast<volatile char*>(data)[at] = 0;
    }
}

// Fills data[0, size) from the file at `offset`, a touched stretch at a time, counting what
// arrived into `progress`.
Filled fill_part(int fd, char* data, std::size_t size, std::size_t offset, ReadProgress* progress) {
    Filled filled;
    while (filled.count < size) {
        const std::size_t stretch = std::min(stretch_bytes, size - filled.count);
        touch_pages(data + filled.count, stretch);
        const Filled got = read_up_to(fd, data + filled.count, stretch, offset + filled.count);
        filled.count += got.count;
        if (progress != nullptr) {
            progress->fetch_add(got.count, std::memory_order_relaxed);
        }
        if (got.error != 0 || got.count < stretch) {
            filled.error = got.error;
            break;
        }
    }
    return filled;
}

// Fills data[0, size) from the start of the file. A part that comes back short means the
// file shrank meanwhile; the bytes after it are then not the file's.
Filled fill_from_start(int fd, char* data, std::size_t size, ReadProgress* progress) {
    advise_huge_pages(data, size);
    const std::size_t parts = parallel_part_count(size, bytes_per_part);
    if (parts == 1) {
        return fill_part(fd, data, size, 0, progress);
    }
    // Parts start on huge pages, so that no two threads fault in the same one.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::vector<std::size_t> bounds = part_bounds(0, size, parts, [start](std::size_t even) {
        return ((start + even + huge_page_bytes - 1) & ~(huge_page_bytes - 1)) - start;
    });
    std::vector<Filled> filled(parts);
    run_parts(bounds, [&](std::size_t k, std::size_t first, std::size_t last) {
        filled[k] = fill_part(fd, data + first, last - first, first, progress);
    });
    Filled total;
    for (std::size_t k = 0; k < parts; ++k) {
        if (filled[k].error != 0) {
            return filled[k];
        }
        total.count += filled[k].count;
        if (filled[k].count < bounds[k + 1] - bounds[k]) {
            break;
        }
    }
    return total;
}

// Only regular files: a FIFO would block the caller and a device such as /dev/zero would
// never end. The open does not wait for a FIFO's writer, so the check can refuse it.
std::expected<std::string, std::string> read_regular_file(const std::filesystem::path& path,
                                                          ReadProgress* progress) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        return std::unexpected(posix::last_os_message());
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return std::unexpected(posix::last_os_message());
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(S_ISDIR(info.st_mode) ? posix::os_message(EISDIR)
                                                     : std::string("Not a regular file"));
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    std::string bytes;
    const std::size_t expected_size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (expected_size > 0) {
        int read_error = 0;
        bytes.resize_and_overwrite(expected_size, [&](char* data, std::size_t size) {
            const Filled filled = fill_from_start(fd.get(), data, size, progress);
            read_error = filled.error;
            return filled.error != 0 ? std::size_t{0} : filled.count;
        });
        if (read_error != 0) {
            return std::unexpected(posix::os_message(read_error));
        }
        if (bytes.size() < expected_size) {
            return bytes; // the file shrank while we read: what is left is all there is
        }
    }

    // Files that grew since fstat, and ones whose size the system does not tell (/proc), are
    // read on to their end; only the former have been read by position.
    std::array<char, 64 * 1024> chunk{};
    while (true) {
        const Filled filled =
            read_up_to(fd.get(), chunk.data(), chunk.size(),
                       expected_size > 0 ? std::optional(bytes.size()) : std::nullopt);
        if (filled.error != 0) {
            return std::unexpected(posix::os_message(filled.error));
        }
        bytes.append(chunk.data(), filled.count);
        if (progress != nullptr) {
            progress->fetch_add(filled.count, std::memory_order_relaxed);
        }
        if (filled.count < chunk.size()) {
            return bytes;
        }
    }
}

} // namespace

std::expected<std::string, std::string> read_file(const std::filesystem::path& path,
                                                  ReadProgress* progress) {
    try {
        return read_regular_file(path, progress);
    } catch (const std::bad_alloc&) {
        return std::unexpected(posix::os_message(ENOMEM));
    } catch (const std::length_error&) {
        return std::unexpected(posix::os_message(EFBIG));
    }
}

} // namespace tovrin::platform
