/*
 * Puts the calling thread just below normal priority.
 */
#include "platform/platform.h"

#include <windows.h>

namespace tovrin::platform {

void lower_thread_priority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace tovrin::platform
