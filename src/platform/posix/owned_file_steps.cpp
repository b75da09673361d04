// The POSIX steps of an owned-file write: exclusive creation without following links, a
// lock on each new file while it is written, owner and mode carried over to the new file,
// every write flushed together with its folder.

#include "platform/owned_file_steps.h"

#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"
#include "platform/thread_start.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tovrin::platform::owned_file {
namespace {

using posix::UniqueFd;

constexpr mode_t new_file_mode = 0666; // narrowed by the umask, as for any new file
constexpr int max_link_hops = 40;      // Linux's own limit for resolving a path
constexpr mode_t permission_bits = 07777;
constexpr std::size_t max_pieces_per_write = 1024; // IOV_MAX on Linux and the BSDs

StepError failure(bool began) {
    return {posix::last_os_message(), began};
}

// Writes the pieces from `offset` on, the rope's small chunks many to a call; false with errno
// set when a write fails.
bool write_pieces(int fd, std::span<const std::string_view> pieces, off_t& offset) {
    std::size_t skip = 0; // bytes of the first piece written already
    while (true) {
        while (!pieces.empty() && pieces.front().size() == skip) {
            pieces = pieces.subspan(1);
            skip = 0;
        }
        if (pieces.empty()) {
            return true;
        }
        std::array<iovec, max_pieces_per_write> vectors{};
        const std::size_t count = std::min(pieces.size(), vectors.size());
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view piece = i == 0 ? pieces[0].substr(skip) : pieces[i];
            vectors[i] = {const_cast<char*>(piece.data()), piece.size()};
        }
        const ssize_t written = ::pwritev(fd, vectors.data(), static_cast<int>(count), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO; // no progress: give up rather than spin
            }
            return false;
        }
        offset += written;
        for (auto left = static_cast<std::size_t>(written); left > 0;) {
            const std::size_t rest = pieces.front().size() - skip;
            if (left < rest) {
                skip += left;
                break;
            }
            left -= rest;
            pieces = pieces.subspan(1);
            skip = 0;
        }
    }
}

// Sets or clears O_DIRECT on the open file; false where the file system refuses it.
bool set_direct(int fd, bool direct) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, direct ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

constexpr std::size_t direct_block_size = 4096; // a multiple of every disk's sector size

// Writes whole blocks at `offset` directly; where that is refused (an alignment this file
// system wants otherwise) or falls short, the file leaves direct mode, `fell_back` is set
// and the cache takes the rest. 0, or the errno of a failed write.
int write_blocks(int fd, std::string_view blocks, off_t offset, bool& fell_back) {
    while (!fell_back && !blocks.empty()) {
        const ssize_t written = ::pwrite(fd, blocks.data(), blocks.size(), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EINVAL) {
            return errno;
        }
        if (written > 0) {
            blocks.remove_prefix(static_cast<std::size_t>(written));
            offset += written;
        }
        if (written <= 0 || static_cast<std::size_t>(written) % direct_block_size != 0) {
            if (!set_direct(fd, false)) {
                return errno;
            }
            fell_back = true;
        }
    }
    return blocks.empty() || write_pieces(fd, {&blocks, 1}, offset) ? 0 : errno;
}

// Page-aligned memory of its own mapping, given back to the system when it goes: the heap
// would keep a save's buffers resident in the window long after the save.
class MappedBuffer {
public:
    MappedBuffer() = default;
    explicit MappedBuffer(std::size_t size) : size_(size) {
        void* memory =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        memory_ = memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
    }
    MappedBuffer(MappedBuffer&& other) noexcept
        : memory_(std::exchange(other.memory_, nullptr)), size_(other.size_) {}
    MappedBuffer& operator=(MappedBuffer&& other) noexcept {
        std::swap(memory_, other.memory_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~MappedBuffer() {
        if (memory_ != nullptr) {
            ::munmap(memory_, size_);
        }
    }

    char* get() const { return memory_; }

private:
    char* memory_ = nullptr;
    std::size_t size_ = 0;
};

// Bytes gathered into whole blocks of aligned buffers and written past the page cache
// (O_DIRECT). Copying a big file into the cache costs the writing thread more than the disk
// takes to write it, and that cost swings several fold with the rest of the machine's memory
// traffic; the flush that follows has nothing left to write back. One buffer is filled while
// the other's blocks are written on a thread of their own, so that encoding and copying the
// next stretch overlap the disk's write. The last part of a block goes through the cache,
// and so does everything where the file system refuses direct writes or one falls short.
class DirectWriter {
public:
    explicit DirectWriter(int fd) : fd_(fd) {
        for (auto& buffer : buffers_) {
            buffer = MappedBuffer(buffer_size);
            direct_ = direct_ && buffer.get() != nullptr;
        }
        direct_ = direct_ && set_direct(fd, true);
    }
    DirectWriter(const DirectWriter&) = delete;
    DirectWriter& operator=(const DirectWriter&) = delete;
    ~DirectWriter() { wait(); }

    // False with errno set when a write fails.
    bool put(std::span<const std::string_view> pieces) {
        if (!direct_) {
            return write_held() && write_pieces(fd_, pieces, offset_);
        }
        for (std::string_view piece : pieces) {
            while (!piece.empty()) {
                const std::size_t take = std::min(piece.size(), buffer_size - filled_);
                std::memcpy(current() + filled_, piece.data(), take);
                filled_ += take;
                piece.remove_prefix(take);
                if (filled_ == buffer_size && !hand_over()) {
                    return false;
                }
            }
        }
        return true;
    }

    // Writes what is still held; the number of bytes written in all, or nothing with errno set.
    std::optional<off_t> finish() {
        if (direct_ && !hand_over()) {
            return std::nullopt;
        }
        if (!wait() || (direct_ && !set_direct(fd_, false)) || !write_held()) {
            return std::nullopt;
        }
        return offset_;
    }

private:
    static constexpr std::size_t buffer_size = std::size_t{8} << 20;

    char* current() const { return buffers_[current_].get(); }

    // Starts the write of the current buffer's whole blocks once the write before is done, and
    // moves on to the other buffer with the rest.
    bool hand_over() {
        if (!wait()) {
            return false;
        }
        if (!direct_) {
            return write_held();
        }
        const std::size_t whole = filled_ - filled_ % direct_block_size;
        if (whole == 0) {
            return true; // a small file's bytes all go through the cache at the end
        }
        char* const next = buffers_[1 - current_].get();
        std::memcpy(next, current() + whole, filled_ - whole);
        const auto write = [this, blocks = std::string_view(current(), whole), at = offset_] {
            write_error_ = write_blocks(fd_, blocks, at, fell_back_);
        };
        try {
            writing_ = start_thread(write);
        } catch (const std::system_error&) {
            write();
        }
        offset_ += static_cast<off_t>(whole);
        filled_ -= whole;
        current_ = 1 - current_;
        return true;
    }

    // Waits for the write in flight; false with errno set when it failed.
    bool wait() {
        if (writing_.joinable()) {
            writing_.join();
        }
        direct_ = direct_ && !fell_back_;
        if (write_error_ != 0) {
            errno = write_error_;
            return false;
        }
        return true;
    }

    // Writes the bytes the current buffer holds through the cache.
    bool write_held() {
        const std::string_view held(current(), filled_);
        filled_ = 0;
        return held.empty() || write_pieces(fd_, {&held, 1}, offset_);
    }

    int fd_;
    std::array<MappedBuffer, 2> buffers_;
    bool direct_ = true;
    std::size_t current_ = 0;
    std::size_t filled_ = 0; // bytes of the current buffer, which follow at offset_
    off_t offset_ = 0;       // where the bytes not yet handed to a write start
    std::thread writing_;
    int write_error_ = 0;
    bool fell_back_ = false;
};

// Writes every byte of the source from its start; the number written, or nothing with errno
// set.
std::optional<off_t> write_all(int fd, ByteSource& bytes) {
    bytes.restart();
    DirectWriter writer(fd);
    for (auto stretch = bytes.next(); !stretch.empty(); stretch = bytes.next()) {
        if (!writer.put(stretch)) {
            return std::nullopt;
        }
    }
    return writer.finish();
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

constexpr mode_t owner_read_write = S_IRUSR | S_IWUSR;

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives the new file the owner and group of the file it is made like; for a copy, failing
// that, the group alone, which may still be ours to give. Done before any byte is written,
// so that a replacement that cannot keep the owner costs no write; a change of owner clears
// the set-ID bits, which are set only at the end.
bool take_owner(int fd, const struct stat& like, NewFileRole role) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_uid == like.st_uid && now.st_gid == like.st_gid) {
        return true;
    }
    if (::fchown(fd, like.st_uid, like.st_gid) == 0) {
        return true;
    }
    if (role == NewFileRole::Copy) {
        ::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
        return true;
    }
    return false;
}

// The permissions the finished file gets: the owner's alone, those of the file it is made
// like, or, for a file of its own, those the umask left it at creation. Set-ID bits stay
// only where the owner or group they lend their rights to was kept. Set once the bytes are
// written: a write by a process without the privilege clears the bits too.
mode_t finished_mode(int fd, const struct stat* like, mode_t created, bool owner_only) {
    if (owner_only) {
        return owner_read_write;
    }
    if (like == nullptr) {
        return created;
    }
    mode_t mode = like->st_mode & permission_bits;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_uid != like->st_uid) {
        mode &= ~S_ISUID;
    }
    if (now.st_gid != like->st_gid) {
        mode &= ~S_ISGID;
    }
    return mode;
}

// A temporary a crash left behind: a plain file with no other name, of this user's (or, when
// root wrote it, of the target's owner), still with the owner-only mode every temporary has
// until its bytes are all written, and locked by no write in progress. Anything else at one
// of the temporary names (someone's own file, a link, a temporary being written) stays. The
// lock is held until the name is gone, and the name is looked at again under it, so that a
// temporary another write has just put in its place is never the one removed.
bool remove_if_left_by_a_crash(const std::filesystem::path& name, const struct stat* like) {
    struct stat seen {};
    if (::lstat(name.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_nlink != 1 ||
        (seen.st_mode & permission_bits) != owner_read_write ||
        (seen.st_uid != ::geteuid() && (like == nullptr || seen.st_uid != like->st_uid))) {
        return false;
    }
    UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !same_file(opened, seen) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    struct stat again {};
    return ::lstat(name.c_str(), &again) == 0 && same_file(again, seen) &&
           ::unlink(name.c_str()) == 0;
}

// Exclusive and without following a link: whatever holds a name already (a temporary being
// written, a copy of a file written in place, a link planted to make the program write
// elsewhere, someone's own file) is left alone and the next name is tried. A new file is
// locked at once, for as long as it is written and until it has taken the target's place;
// where the file system has no locks it is written all the same.
std::expected<UniqueFd, StepError> create_exclusive(const std::filesystem::path& wanted,
                                                    mode_t mode, const struct stat* like,
                                                    NewFileRole role, std::filesystem::path& name) {
    for (int attempt = 0; attempt < new_file_name_count; ++attempt) {
        name = new_file_name(wanted, attempt);
        const auto create = [&] {
            return UniqueFd(
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        };
        UniqueFd fd = create();
        if (!fd.valid() && errno == EEXIST && role == NewFileRole::Replacement &&
            remove_if_left_by_a_crash(name, like)) {
            fd = create();
        }
        if (fd.valid()) {
            // Taken by a clean-up that found it before the lock: that one removes it.
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                continue;
            }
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

std::expected<NewFile, StepError> write_new_file(const std::filesystem::path& wanted,
                                                 ByteSource& bytes,
                                                 const std::filesystem::path& like,
                                                 NewFileOptions options) {
    // A file that is to stand in for an existing one, or to keep a copy of it, stays private
    // until it has that file's permissions; one of its own starts with the default mode,
    // which is read back to be set again at the end.
    struct stat old {};
    const struct stat* replacing = ::stat(like.c_str(), &old) == 0 ? &old : nullptr;
    std::filesystem::path name;
    auto fd = create_exclusive(wanted, replacing ? owner_read_write : new_file_mode, replacing,
                               options.role, name);
    if (!fd) {
        return std::unexpected(std::move(fd.error()));
    }
    const auto give_up = [&](bool began) {
        StepError error = failure(began);
        ::unlink(name.c_str());
        return std::unexpected(std::move(error));
    };
    struct stat created {};
    if (::fstat(fd->get(), &created) != 0) {
        return give_up(false);
    }
    // Private while the bytes go in, which is also what marks a temporary left unfinished.
    if (::fchmod(fd->get(), owner_read_write) != 0) {
        return give_up(false);
    }
    if (replacing && !take_owner(fd->get(), old, options.role)) {
        return give_up(false);
    }
    if (!write_all(fd->get(), bytes) ||
        ::fchmod(fd->get(), finished_mode(fd->get(), replacing, created.st_mode & permission_bits,
                                          options.owner_only)) != 0 ||
        !sync(fd->get())) {
        return give_up(true);
    }
    // The lock goes with the last descriptor of the open file: a second one keeps it while
    // the first is closed, which is where some file systems (NFS) report a failed write.
    UniqueFd held(::fcntl(fd->get(), F_DUPFD_CLOEXEC, 0));
    if (!held.valid() || !fd->close() || !sync_folder(name)) {
        return give_up(true);
    }
    return NewFile{.name = std::move(name), .hold = std::make_shared<UniqueFd>(std::move(held))};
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

std::expected<void, StepError> overwrite(const std::filesystem::path& path, ByteSource& bytes,
                                         bool create, bool owner_only) {
    const int creation = create ? O_CREAT | O_EXCL : 0;
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | creation,
                       owner_only ? owner_read_write : new_file_mode));
    struct stat before {};
    if (!fd.valid() || ::fstat(fd.get(), &before) != 0) {
        return std::unexpected(failure(false));
    }
    if (owner_only && (before.st_mode & permission_bits) != owner_read_write) {
        if (::fchmod(fd.get(), owner_read_write) != 0) {
            return std::unexpected(failure(false));
        }
        before.st_mode = (before.st_mode & ~permission_bits) | owner_read_write;
    }
    const std::optional<off_t> size = write_all(fd.get(), bytes);
    if (!size || ::ftruncate(fd.get(), *size) != 0) {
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
