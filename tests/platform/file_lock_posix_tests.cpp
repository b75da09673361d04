// The lock belongs to this process alone: a child it starts does not keep it, and a holder
// that dies without cleaning up leaves it free.

#include "platform/file_lock.h"
#include "test_support.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

TEST(FileLockPosix, AHolderThatIsKilledLeavesTheLockFree) {
    testing::TempFolder folder("tovrin-file-lock");
    const auto path = folder.path() / "owner.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto lock = FileLock::try_take(path);
        const char taken = lock ? '1' : '0';
        (void)::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, '1');
    EXPECT_FALSE(FileLock::try_take(path)) << "the child holds it";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(FileLock::try_take(path));
    ::close(ready[0]);
    ::close(ready[1]);
}

// A program the window starts (a second window, a file dialog) outlives it: it must not hold
// the session's lock after the window is gone.
TEST(FileLockPosix, AProgramStartedWhileHoldingItDoesNotKeepIt) {
    testing::TempFolder folder("tovrin-file-lock");
    const auto path = folder.path() / "owner.lock";
    std::optional<std::expected<FileLock, FileLockError>> held = FileLock::try_take(path);
    ASSERT_TRUE(*held);
    // Closed on exec like the lock should be: its end of file says the exec has happened.
    int exec_done[2];
    ASSERT_EQ(::pipe2(exec_done, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl("/bin/sleep", "sleep", "5", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(exec_done[1]);
    char ignored = 0;
    EXPECT_EQ(::read(exec_done[0], &ignored, 1), 0);
    ::close(exec_done[0]);
    held.reset();
    EXPECT_TRUE(FileLock::try_take(path));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace
} // namespace tovrin::platform
