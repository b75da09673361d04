/*
 * Waits for a lock by polling, and passes its handle from object to object so that one owner
 * releases it.
 */
#include "platform/file_lock.h"

#include <thread>
#include <utility>

namespace tovrin::platform {

std::expected<FileLock, FileLockError> FileLock::take_within(const std::filesystem::path& path,
                                                             std::chrono::milliseconds wait) {
    constexpr auto retry_interval = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto lock = try_take(path);
        // The deadline is checked after the attempt, so a zero wait still tries once.
        if (lock || lock.error().failure != FileLockFailure::Busy ||
            std::chrono::steady_clock::now() >= deadline) {
            return lock;
        }
        // The sleep is not cut to the time left: a 120 ms wait tries at about 0, 50, 100 and 150
        // ms.
        std::this_thread::sleep_for(retry_interval);
    }
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, none)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // Must precede the overwrite, which would lose the old handle.
        release();
        handle_ = std::exchange(other.handle_, none);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

} // namespace tovrin::platform
