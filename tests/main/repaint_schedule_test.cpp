/*
 * Checks how long a RepaintSchedule lets the window sleep, and that its callback runs for requests
 * from another thread only.
 */
#include "main/repaint_schedule.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tovrin::runner {
namespace {

using namespace std::chrono_literals;

TEST(RepaintSchedule, WaitsForTheEarliestRequest) {
    RepaintSchedule schedule([] {});
    const auto now = RepaintSchedule::Clock::now();
    EXPECT_FALSE(schedule.time_to_wait(now)) << "no request: sleep until an event";
    schedule.request_after(300ms);
    schedule.request_after(100ms);
    schedule.request_after(200ms);
    // The clock was read before the requests, so the time they took adds to the 100 ms; the upper
    // bound leaves 1 ms for it.
    const auto wait = schedule.time_to_wait(now);
    ASSERT_TRUE(wait);
    EXPECT_LE(*wait, 101ms);
    EXPECT_GE(*wait, 90ms);

    schedule.frame_started(now);
    EXPECT_TRUE(schedule.time_to_wait(now)) << "a request still ahead survives a frame";
    // At 150 ms the 100 ms request is done, and no wait for 200 or 300 ms remains: the earliest
    // request had replaced them.
    schedule.frame_started(now + 150ms);
    EXPECT_FALSE(schedule.time_to_wait(now + 150ms)) << "a request whose moment came is done";
}

TEST(RepaintSchedule, OnlyRequestsFromOtherThreadsWakeTheWindow) {
    std::atomic<int> wakes = 0;
    RepaintSchedule schedule([&] { ++wakes; });
    schedule.request_now();
    EXPECT_EQ(wakes, 0);
    // The join makes sure the request and its wake-up are over before the count is read.
    std::thread([&] { schedule.request_after(10ms); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(schedule.time_to_wait(RepaintSchedule::Clock::now()));
}

} // namespace
} // namespace tovrin::runner
