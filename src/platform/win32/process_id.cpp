/*
 * Widens the current process's 32-bit id to 64 bits.
 */
#include "platform/platform.h"

#include <windows.h>

namespace tovrin::platform {

std::uint64_t process_id() {
    return ::GetCurrentProcessId();
}

} // namespace tovrin::platform
