// Writing files the program owns: temporary file, flush, rename over the target.

#include "platform/platform.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

#include <algorithm>

namespace tovrin::platform {
namespace {

std::expected<void, std::string> write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr)) {
            return std::unexpected(win32::last_os_message());
        }
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(file)) {
        return std::unexpected(win32::last_os_message());
    }
    return {};
}

std::expected<void, std::string> write_temporary(const std::filesystem::path& path,
                                                 std::string_view bytes) {
    win32::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file.valid()) {
        return std::unexpected(win32::last_os_message());
    }
    return write_all(file.get(), bytes);
}

// OPEN_ALWAYS plus truncation rather than CREATE_ALWAYS: CREATE_ALWAYS refuses an existing
// hidden or system file, which the user may well have asked to save.
std::expected<void, std::string> write_direct(const std::filesystem::path& path,
                                              std::string_view bytes) {
    win32::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return std::unexpected(win32::last_os_message());
    }
    if (auto written = write_all(file.get(), bytes); !written) {
        return written;
    }
    if (!SetEndOfFile(file.get())) {
        return std::unexpected(win32::last_os_message());
    }
    return {};
}

} // namespace

std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  std::string_view bytes,
                                                  const std::filesystem::path& temporary) {
    if (write_temporary(temporary, bytes) &&
        MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    DeleteFileW(temporary.c_str());
    return write_direct(target, bytes);
}

} // namespace tovrin::platform
