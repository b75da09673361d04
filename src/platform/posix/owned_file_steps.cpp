// The POSIX steps of an owned-file write: exclusive creation without following links, owner
// and mode carried over to the new file, every write flushed together with its folder.

#include "platform/owned_file_steps.h"

#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::platform::owned_file {
namespace {

using posix::UniqueFd;

constexpr mode_t new_file_mode = 0666; // narrowed by the umask, as for any new file
constexpr int max_link_hops = 40;      // Linux's own limit for resolving a path
constexpr mode_t permission_bits = 07777;

StepError failure(bool began) {
    return {posix::last_os_message(), began};
}

bool write_all(int fd, std::string_view bytes) {
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), offset);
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
        offset += count;
    }
    return true;
}

// Some files cannot be synced (EINVAL: character devices, some FUSE file systems); that
// is no reason to call the write failed.
bool sync(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// A new or renamed entry lasts through a power cut only once its folder is flushed. A folder
// that may be written but not read cannot be opened for that; there is nothing more to do.
bool sync_folder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !fd.valid() || sync(fd.get());
}

// Owner and group first, since a change of owner clears the set-ID bits; those stay only
// where the owner or group they lend their rights to could be kept. Called once the bytes
// are written: a write by a process without the privilege clears the bits too.
void keep_owner_and_mode(int fd, const struct stat& old) {
    const auto give_owner = [&](uid_t owner) { return ::fchown(fd, owner, old.st_gid) == 0; };
    if (!give_owner(old.st_uid)) {
        give_owner(static_cast<uid_t>(-1)); // the group alone may still be ours to give
    }
    struct stat now {};
    mode_t mode = old.st_mode & permission_bits;
    if (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid) {
        mode &= ~S_ISUID;
    }
    if (now.st_gid != old.st_gid) {
        mode &= ~S_ISGID;
    }
    ::fchmod(fd, mode);
}

// Exclusive and without following a link: whatever holds a name already (a temporary left
// by a crash, perhaps holding the only copy of a save, or a link planted to make the
// program write elsewhere) is left alone and the next name is tried.
std::expected<UniqueFd, StepError> create_exclusive(const std::filesystem::path& wanted,
                                                    mode_t mode, std::filesystem::path& name) {
    for (int attempt = 0; attempt < new_file_name_count; ++attempt) {
        name = new_file_name(wanted, attempt);
        UniqueFd fd(
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.valid()) {
            return fd;
        }
        if (errno != EEXIST) {
            return std::unexpected(failure(false));
        }
    }
    return std::unexpected(StepError{posix::os_message(EEXIST), false});
}

} // namespace

std::expected<std::filesystem::path, std::string>
link_destination(const std::filesystem::path& target) {
    std::filesystem::path current = target;
    for (int hop = 0; hop < max_link_hops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) {
            return std::unexpected(error.message());
        }
        current = current.parent_path() / link; // an absolute link replaces the folder
    }
    return std::unexpected(posix::os_message(ELOOP));
}

std::expected<std::uint64_t, std::string> link_count(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return 0;
        }
        return std::unexpected(posix::last_os_message());
    }
    if (S_ISDIR(info.st_mode)) {
        return std::unexpected(posix::os_message(EISDIR));
    }
    // A device or a FIFO would be replaced by a plain file, or block the write.
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(std::string("Not a regular file"));
    }
    return info.st_nlink;
}

std::expected<std::filesystem::path, StepError> write_new_file(const std::filesystem::path& wanted,
                                                               std::string_view bytes,
                                                               const std::filesystem::path& like) {
    // A file that is to stand in for an existing one, or to keep a copy of it, stays private
    // until it has that file's permissions; any other starts with the default mode.
    struct stat old {};
    const bool replacing = ::stat(like.c_str(), &old) == 0;
    std::filesystem::path name;
    auto fd = create_exclusive(wanted, replacing ? S_IRUSR | S_IWUSR : new_file_mode, name);
    if (!fd) {
        return std::unexpected(std::move(fd.error()));
    }
    const bool written = write_all(fd->get(), bytes);
    if (written && replacing) {
        keep_owner_and_mode(fd->get(), old);
    }
    if (!written || !sync(fd->get()) || !fd->close() || !sync_folder(name)) {
        StepError error = failure(true);
        ::unlink(name.c_str());
        return std::unexpected(std::move(error));
    }
    return name;
}

std::expected<void, StepError> replace(const std::filesystem::path& replacement,
                                       const std::filesystem::path& target) {
    // A rename needs only the folder's permission: it must not replace a file the user may
    // not write.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) {
        return std::unexpected(failure(false));
    }
    if (::rename(replacement.c_str(), target.c_str()) != 0) {
        return std::unexpected(failure(false));
    }
    if (!sync_folder(target)) {
        return std::unexpected(failure(true));
    }
    return {};
}

std::expected<void, StepError> overwrite(const std::filesystem::path& path, std::string_view bytes,
                                         bool create) {
    const int creation = create ? O_CREAT | O_EXCL : 0;
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | creation, new_file_mode));
    struct stat before {};
    if (!fd.valid() || ::fstat(fd.get(), &before) != 0) {
        return std::unexpected(failure(false));
    }
    if (!write_all(fd.get(), bytes) ||
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) {
        return std::unexpected(failure(true));
    }
    // The system clears the set-ID bits when a process without the privilege writes; they
    // are put back where the process may (it owns the file).
    struct stat after {};
    if (::fstat(fd.get(), &after) == 0 &&
        (after.st_mode & permission_bits) != (before.st_mode & permission_bits)) {
        ::fchmod(fd.get(), before.st_mode & permission_bits);
    }
    if (!sync(fd.get()) || !fd.close()) {
        return std::unexpected(failure(true));
    }
    if (create && !sync_folder(path)) {
        return std::unexpected(failure(true));
    }
    return {};
}

} // namespace tovrin::platform::owned_file
