#include "platform/platform.h"
#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tovrin::platform {

// Made with the owner's mode from the start, so that no one can look in before it is
// narrowed; opened without following a link, so that the checks and the narrowing are of
// the folder itself.
std::expected<void, std::string> make_owner_only_folder(const std::filesystem::path& folder) {
    constexpr mode_t owner_only = S_IRWXU;
    if (folder.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    if (::mkdir(folder.c_str(), owner_only) != 0 && errno != EEXIST) {
        return std::unexpected(posix::last_os_message());
    }
    posix::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return std::unexpected(errno == ELOOP ? posix::os_message(ENOTDIR)
                                              : posix::last_os_message());
    }
    if (info.st_uid != ::geteuid()) {
        return std::unexpected("The folder " + path_to_text(folder) + " belongs to another user.");
    }
    if ((info.st_mode & 07777) != owner_only && ::fchmod(fd.get(), owner_only) != 0) {
        return std::unexpected(posix::last_os_message());
    }
    return {};
}

} // namespace tovrin::platform
