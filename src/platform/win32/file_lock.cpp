#include "platform/file_lock.h"

#include "platform/win32/os_error.h"

#include <utility>
#include <windows.h>

namespace tovrin::platform {

std::expected<FileLock, FileLockError> FileLock::try_take(const std::filesystem::path& path) {
    // Shared opening: the lock, not the sharing mode, is what keeps a second holder out, so
    // a reader of the folder is never refused.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return std::unexpected(FileLockError{
            error == ERROR_SHARING_VIOLATION ? FileLockFailure::Busy : FileLockFailure::Unavailable,
            win32::os_message(error)});
    }
    FileLock lock(reinterpret_cast<std::uintptr_t>(handle));
    OVERLAPPED whole_file{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &whole_file)) {
        const DWORD error = GetLastError();
        return std::unexpected(FileLockError{
            error == ERROR_LOCK_VIOLATION ? FileLockFailure::Busy : FileLockFailure::Unavailable,
            win32::os_message(error)});
    }
    return lock;
}

// Closing the handle ends the lock; the system ends it too when the process ends.
void FileLock::release() {
    if (const std::uintptr_t handle = std::exchange(handle_, none); handle != none) {
        CloseHandle(reinterpret_cast<HANDLE>(handle));
    }
}

} // namespace tovrin::platform
