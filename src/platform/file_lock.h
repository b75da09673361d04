#pragma once
// An exclusive lock on a file, for a folder that one process at a time may own. The lock is
// the system's (flock on POSIX, LockFileEx on Windows): it is held while the FileLock lives
// and released by the system when the process ends in any way, a crash included. Programs
// this process starts do not inherit it.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace tovrin::platform {

enum class FileLockFailure : std::uint8_t {
    // Another holder has the lock.
    Busy,
    // The file could not be made or opened, or the system could not lock it.
    Unavailable,
};

struct FileLockError {
    FileLockFailure failure;
    std::string message;
};

class FileLock {
public:
    // Opens the file (made if missing, for this user alone) and takes the lock without
    // waiting.
    static std::expected<FileLock, FileLockError> try_take(const std::filesystem::path& path);
    // Tries again until the lock is free or the time is up; other failures end it at once.
    static std::expected<FileLock, FileLockError> take_within(const std::filesystem::path& path,
                                                              std::chrono::milliseconds wait);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    static constexpr std::uintptr_t none = ~std::uintptr_t{0};
    explicit FileLock(std::uintptr_t handle) : handle_(handle) {}
    void release();

    // The descriptor on POSIX, the HANDLE on Windows.
    std::uintptr_t handle_ = none;
};

} // namespace tovrin::platform
