// Writing files the program owns: temporary file, flush, replace the target with it.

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
        // A success that wrote nothing would repeat forever.
        if (written == 0) {
            return std::unexpected(win32::os_message(ERROR_WRITE_FAULT));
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

// ReplaceFileW keeps what belongs to the target rather than to its bytes (attributes such
// as hidden, the ACL, hard links); a rename over it would swap in a fresh file with none
// of that. It cannot replace a missing target, which a plain rename creates instead. Not
// replacing an existing target on the second step is deliberate: the direct write that
// follows a failure keeps the target's identity too. A folder is never handed to
// ReplaceFileW: Wine's moves it aside under a made-up name and reports success.
bool replace_or_move(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    return ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr) ||
           MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
}

} // namespace

std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  std::string_view bytes,
                                                  const std::filesystem::path& temporary) {
    if (write_temporary(temporary, bytes) && replace_or_move(temporary, target)) {
        return {};
    }
    DeleteFileW(temporary.c_str());
    return write_direct(target, bytes);
}

} // namespace tovrin::platform
