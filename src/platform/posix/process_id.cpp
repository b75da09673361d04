/*
 * Gives the calling process's ID, widened to an unsigned 64-bit integer.
 */
#include "platform/platform.h"

#include <unistd.h>

namespace tovrin::platform {

std::uint64_t process_id() {
    return static_cast<std::uint64_t>(::getpid());
}

} // namespace tovrin::platform
