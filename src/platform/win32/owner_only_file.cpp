/*
 * On Windows this step touches no file and reports success.
 */
#include "platform/platform.h"

namespace tovrin::platform {

std::expected<void, std::string> make_owner_only_file(const std::filesystem::path&) {
    return {};
}

} // namespace tovrin::platform
