#include "platform/platform.h"
#include "platform/posix/os_error.h"
#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tovrin::platform {

// An existing file keeps its contents: it is narrowed before anything secret goes into it.
std::expected<void, std::string> make_owner_only_file(const std::filesystem::path& path) {
    constexpr mode_t owner_only = S_IRUSR | S_IWUSR;
    posix::UniqueFd fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, owner_only));
    if (!fd.valid() || ::fchmod(fd.get(), owner_only) != 0) {
        return std::unexpected(posix::last_os_message());
    }
    return {};
}

} // namespace tovrin::platform
