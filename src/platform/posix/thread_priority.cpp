#include "platform/platform.h"

#include <sys/resource.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

// Half-way to the lowest: the work still gets idle processors at once.
constexpr int background_nice = 10;

} // namespace

// On Linux the nice value belongs to the thread, and threads it starts inherit it.
void lower_thread_priority() {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), background_nice);
}

} // namespace tovrin::platform
