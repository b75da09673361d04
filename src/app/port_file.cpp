/*
 * Removes a published port file if its content still matches; one that can't be read stays, and a
 * failed removal is ignored.
 */
#include "app/port_file.h"

#include "platform/platform.h"

#include <system_error>

namespace tovrin::app {

void remove_if_still_ours(const PublishedPortFile& published) {
    const auto content = platform::read_file(published.path);
    if (content && *content == published.content) {
        std::error_code ignored;
        std::filesystem::remove(published.path, ignored);
    }
}

} // namespace tovrin::app
