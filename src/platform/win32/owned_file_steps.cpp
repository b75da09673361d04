// The Windows steps of an owned-file write: exclusive creation, ReplaceFileW so that the
// target keeps what belongs to it rather than to its bytes, writes through to the disk.

#include "platform/owned_file_steps.h"

#include "platform/platform.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

#include <algorithm>
#include <string>

namespace tovrin::platform::owned_file {
namespace {

StepError failure(bool began) {
    return {win32::last_os_message(), began};
}

bool write_bytes(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr)) {
            return false;
        }
        // A success that wrote nothing would repeat forever.
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// Below this a piece (a rope's chunk) is gathered with the ones after it rather than written
// on its own, so that each call carries about a megabyte.
constexpr std::size_t gathered_bytes = std::size_t{1} << 20;

// Writes every byte of the source from its start.
bool write_all(HANDLE file, ByteSource& bytes) {
    bytes.restart();
    std::string gathered;
    gathered.reserve(gathered_bytes);
    const auto write_gathered = [&] {
        const bool written = write_bytes(file, gathered);
        gathered.clear();
        return written;
    };
    for (auto stretch = bytes.next(); !stretch.empty(); stretch = bytes.next()) {
        for (const std::string_view piece : stretch) {
            if (gathered.size() + piece.size() > gathered_bytes && !write_gathered()) {
                return false;
            }
            if (piece.size() >= gathered_bytes) {
                if (!write_bytes(file, piece)) {
                    return false;
                }
            } else {
                gathered += piece;
            }
        }
    }
    return write_gathered();
}

bool name_taken(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// A temporary a crash left behind: a plain file with no other name at one of the temporary
// names, which no one has open (a write holds its temporary open without sharing until the
// bytes are in). Opened without sharing, it cannot be taken by another write while it is
// looked at; it goes when the handle closes.
bool remove_if_left_by_a_crash(const std::filesystem::path& name) {
    win32::UniqueHandle file(CreateFileW(name.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                         FILE_ATTRIBUTE_READONLY)) != 0 ||
        information.nNumberOfLinks != 1) {
        return false;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// CREATE_NEW never opens what holds a name already (a temporary being written, a copy of a
// file written in place, a link), so the next name is tried; for a replacement, a temporary
// left by a crash is removed and its name used.
std::expected<win32::UniqueHandle, StepError> create_exclusive(const std::filesystem::path& wanted,
                                                               NewFileRole role,
                                                               std::filesystem::path& name) {
    for (int attempt = 0; attempt < new_file_name_count; ++attempt) {
        name = new_file_name(wanted, attempt);
        const auto create = [&] {
            return win32::UniqueHandle(
                CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
        };
        win32::UniqueHandle file = create();
        if (!file.valid() && name_taken(GetLastError()) && role == NewFileRole::Replacement &&
            remove_if_left_by_a_crash(name)) {
            file = create();
        }
        if (file.valid()) {
            return file;
        }
        if (!name_taken(GetLastError())) {
            return std::unexpected(failure(false));
        }
    }
    return std::unexpected(StepError{win32::os_message(ERROR_FILE_EXISTS), false});
}

} // namespace

// The final path through every link; a file that does not exist yet is written where the
// given path says.
std::expected<std::filesystem::path, std::string>
link_destination(const std::filesystem::path& target) {
    return canonical_path(target).value_or(target);
}

std::expected<std::uint64_t, std::string> link_count(const std::filesystem::path& path) {
    // No access rights are needed to ask; backup semantics let a folder open, to be refused.
    win32::UniqueHandle file(
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return 0;
        }
        return std::unexpected(win32::os_message(error));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information)) {
        return std::unexpected(win32::last_os_message());
    }
    // What opening a folder for writing answers.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::unexpected(win32::os_message(ERROR_ACCESS_DENIED));
    }
    return information.nNumberOfLinks;
}

// The replaced file's attributes, ACL, owner and streams are ReplaceFileW's to carry over,
// so nothing is taken from `like` here; the data folder, in the user's profile, is the
// user's alone, so owner-only asks for nothing more. The handle is closed before the
// replacement, which needs the file unshared.
std::expected<NewFile, StepError> write_new_file(const std::filesystem::path& wanted,
                                                 ByteSource& bytes, const std::filesystem::path&,
                                                 NewFileOptions options) {
    std::filesystem::path name;
    auto file = create_exclusive(wanted, options.role, name);
    if (!file) {
        return std::unexpected(std::move(file.error()));
    }
    if (!write_all(file->get(), bytes) || !FlushFileBuffers(file->get())) {
        StepError error = failure(true);
        file->close();
        DeleteFileW(name.c_str());
        return std::unexpected(std::move(error));
    }
    return NewFile{.name = std::move(name), .hold = nullptr};
}

// ReplaceFileW keeps what belongs to the target rather than to its bytes (attributes such
// as hidden, the ACL); a rename over it would swap in a fresh file with none of that. It
// cannot replace a missing target, which the move then creates; the move never replaces
// an existing one, whose identity the write in place keeps instead.
std::expected<void, StepError> replace(const std::filesystem::path& replacement,
                                       const std::filesystem::path& target) {
    if (ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
        return {};
    }
    const DWORD replace_error = GetLastError();
    if (MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    // With these two, ReplaceFileW has already taken the target out of its place: the
    // replacement holds the only copy of the new text under its own name and must stay.
    const bool target_moved = replace_error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
                              replace_error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
    // A missing target is the move's case, and then its own error is the one that tells.
    if (replace_error == ERROR_FILE_NOT_FOUND) {
        return std::unexpected(failure(false));
    }
    std::string message = win32::os_message(replace_error);
    if (target_moved) {
        message += " The new text is in " + path_to_text(replacement) + ".";
    }
    return std::unexpected(StepError{std::move(message), target_moved});
}

// OPEN_EXISTING rather than TRUNCATE_EXISTING or CREATE_ALWAYS: those refuse a hidden or
// system file, which the user may well have asked to save.
std::expected<void, StepError> overwrite(const std::filesystem::path& path, ByteSource& bytes,
                                         bool create, bool) {
    win32::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         create ? CREATE_NEW : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                         nullptr));
    if (!file.valid()) {
        return std::unexpected(failure(false));
    }
    if (!write_all(file.get(), bytes) || !SetEndOfFile(file.get()) ||
        !FlushFileBuffers(file.get())) {
        return std::unexpected(failure(true));
    }
    return {};
}

} // namespace tovrin::platform::owned_file
