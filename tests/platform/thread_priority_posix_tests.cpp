#include "platform/parallel_parts.h"
#include "platform/platform.h"
#include "platform/worker.h"

#include <algorithm>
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

// Lowering takes its step from where the process runs, as far as the lowest value, so a
// process started niced still sees its workers go lower and never higher.
int lowered_from(int before) {
    return std::min(before + 10, 19);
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
        EXPECT_EQ(nice, lowered_from(before));
    }
    EXPECT_EQ(own_nice(), before);
}

TEST(ThreadPriority, AWorkerRunsLowerOnlyWhenAskedTo) {
    const int before = own_nice();
    for (const WorkerPriority priority : {WorkerPriority::Normal, WorkerPriority::Lower}) {
        std::optional<Worker<int>> worker =
            start_worker<int>([] { return own_nice(); }, [](const std::string&) { return -100; },
                              {.priority = priority, .end = WorkerEnd::Joined});
        ASSERT_TRUE(worker);
        worker->join();
        const std::optional<int> nice = worker->try_receive();
        ASSERT_TRUE(nice);
        if (priority == WorkerPriority::Lower) {
            EXPECT_EQ(*nice, lowered_from(before));
        } else {
            EXPECT_EQ(*nice, before);
        }
    }
}

} // namespace
} // namespace tovrin::platform
