// Reading a whole file in one buffer of its size.

#include "platform/platform.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

#include <algorithm>

namespace tovrin::platform {

std::expected<std::string, std::string> read_file(const std::filesystem::path& path) {
    // Sharing everything lets another program keep the file open for writing, as editors
    // and log writers do.
    win32::UniqueHandle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        return std::unexpected(win32::last_os_message());
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        return std::unexpected(win32::last_os_message());
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr)) {
            return std::unexpected(win32::last_os_message());
        }
        if (got == 0) {
            break; // the file shrank since its size was taken
        }
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace tovrin::platform
