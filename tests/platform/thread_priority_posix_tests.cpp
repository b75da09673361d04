#include "platform/parallel_parts.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tovrin::platform {
namespace {

int own_nice() {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

// The big-file reader lowers only its own thread: the parts it reads on must follow it, and
// the rest of the process must not.
TEST(ThreadPriority, ALoweredThreadsPartsFollowItAndTheOthersKeepTheirs) {
    const int before = own_nice();
    std::vector<int> part_nice(3);
    std::thread([&] {
        lower_thread_priority();
        run_parts(part_bounds(0, 3, 3), [&](std::size_t part, std::size_t, std::size_t) {
            part_nice[part] = own_nice();
        });
    }).join();
    for (const int nice : part_nice) {
        EXPECT_GT(nice, before);
    }
    EXPECT_EQ(own_nice(), before);
}

} // namespace
} // namespace tovrin::platform
