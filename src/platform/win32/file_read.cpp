// Reading a whole file in one buffer of its size.

#include "platform/platform.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

#include <algorithm>

namespace tovrin::platform {

// How much one ReadFile call asks for, so that the progress moves while a big file is read.
constexpr std::size_t stretch_bytes = std::size_t{4} << 20;

std::expected<std::string, std::string> read_file(const std::filesystem::path& path,
                                                  ReadProgress* progress) {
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
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, stretch_bytes));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr)) {
            return std::unexpected(win32::last_os_message());
        }
        if (got == 0) {
            break; // the file shrank since its size was taken
        }
        filled += got;
        if (progress != nullptr) {
            progress->fetch_add(got, std::memory_order_relaxed);
        }
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace tovrin::platform
