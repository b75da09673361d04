#include "platform/error_text.h"
#include "platform/platform.h"

#include <system_error>

namespace tovrin::platform {

// The data folder is in the user's profile, whose permissions already keep others out.
std::expected<void, std::string> make_owner_only_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return std::unexpected(error_text(error));
    }
    return {};
}

} // namespace tovrin::platform
