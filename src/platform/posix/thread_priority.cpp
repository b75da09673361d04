#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

// Half-way to the lowest: the work still gets idle processors at once.
constexpr int background_steps = 10;
constexpr int lowest_nice = 19;

} // namespace

// On Linux the nice value belongs to the thread, and threads it starts inherit it. The step is
// taken from the thread's own value, so a program started niced never gets a worker raised.
void lower_thread_priority() {
    const auto thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, thread);
    if (errno != 0) {
        return;
    }
    ::setpriority(PRIO_PROCESS, thread, std::min(now + background_steps, lowest_nice));
}

} // namespace tovrin::platform
