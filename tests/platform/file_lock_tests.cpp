/*
 * Exercises an exclusive file lock within one process: a second take of the same path fails as
 * Busy until the holder is destroyed, a timed take waits for that, and a path in a missing folder
 * gives Unavailable instead. Each test locks a path in its own temporary folder.
 */
#include "platform/file_lock.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <thread>

namespace tovrin::platform {
namespace {

using namespace std::chrono_literals;

TEST(FileLock, OneHolderAtATimeUntilItIsDestroyed) {
    testing::TempFolder folder("tovrin-file-lock");
    const auto path = folder.path() / "owner.lock";
    // Declared outside the block so that it outlives `first`: destroying the moved-from object
    // must not release the lock.
    std::optional<FileLock> held;
    {
        auto first = FileLock::try_take(path);
        ASSERT_TRUE(first) << first.error().message;
        held = std::move(*first);
    }
    const auto second = FileLock::try_take(path);
    ASSERT_FALSE(second) << "the lock moved into `held` is still held";
    EXPECT_EQ(second.error().failure, FileLockFailure::Busy);

    held.reset();
    EXPECT_TRUE(FileLock::try_take(path));
}

TEST(FileLock, TakeWithinWaitsForTheHolderToLetGo) {
    testing::TempFolder folder("tovrin-file-lock");
    const auto path = folder.path() / "owner.lock";
    auto holder = std::make_optional(FileLock::try_take(path));
    ASSERT_TRUE(*holder);
    // The thread resets `holder` by reference, so the test leaves it alone until the join.
    std::thread letting_go([&holder] {
        std::this_thread::sleep_for(200ms);
        holder.reset();
    });
    const auto taken = FileLock::take_within(path, 10s);
    letting_go.join();
    EXPECT_TRUE(taken);

    // `taken` still holds the lock here, so the 100 ms run out.
    const auto refused = FileLock::take_within(path, 100ms);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().failure, FileLockFailure::Busy);
}

TEST(FileLock, AFileThatCannotBeMadeIsUnavailable) {
    testing::TempFolder folder("tovrin-file-lock");
    const auto lock = FileLock::take_within(folder.path() / "missing" / "owner.lock", 10s);
    ASSERT_FALSE(lock);
    EXPECT_EQ(lock.error().failure, FileLockFailure::Unavailable);
    EXPECT_FALSE(lock.error().message.empty());
}

} // namespace
} // namespace tovrin::platform
