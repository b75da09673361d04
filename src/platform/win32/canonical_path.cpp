// Canonical paths from the file system's own record of a file's name.

#include "platform/platform.h"
#include "platform/win32/final_path.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

namespace tovrin::platform {
std::expected<std::filesystem::path, std::string>
canonical_path(const std::filesystem::path& path) {
    // No access rights are needed to ask for the name; backup semantics let folders open.
    win32::UniqueHandle file(
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return std::unexpected(win32::last_os_message());
    }
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return std::unexpected(win32::last_os_message());
        }
        // Too small: length is the size needed, terminator included.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(win32::strip_verbatim_prefix(buffer));
        }
        buffer.resize(length);
    }
}

} // namespace tovrin::platform
