#include "platform/platform.h"
#include "test_support.h"

#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace tovrin::platform {
namespace {

const std::filesystem::path child_program = TOVRIN_TEST_CHILD;

std::expected<ProcessResult, std::string> run_child(std::vector<std::string> arguments) {
    return run_hidden(child_program, arguments);
}

struct Outcome {
    std::string exit_code;
    std::string standard_output;
    std::string standard_error;
};

TEST(RunHidden, CapturesBothStreamsAndTheExitCode) {
    const std::array cases{
        Outcome{"0", "hello", ""},
        Outcome{"3", "", "oops"},
        Outcome{"42", "out text", "err text"},
    };
    for (const Outcome& outcome : cases) {
        const auto result =
            run_child({"echo", outcome.exit_code, outcome.standard_output, outcome.standard_error});
        ASSERT_TRUE(result.has_value()) << result.error();
        EXPECT_EQ(result->exit_code, std::stoi(outcome.exit_code));
        EXPECT_EQ(result->standard_output, outcome.standard_output);
        EXPECT_EQ(result->standard_error, outcome.standard_error);
    }
}

// The awkward cases of a command line that has to be quoted for the child to split it.
TEST(RunHidden, ArgumentsArriveUnchanged) {
    const std::vector<std::string> arguments{
        "plain",        "two words", "",  "quote\"inside", "back\\slash", "ends\\", "ends\\\\",
        "\\\"both\\\"", "tab\there", "*", "$HOME",         "%PATH%"};
    std::vector<std::string> command{"args"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string expected;
    for (const std::string& argument : arguments) {
        expected += "[" + argument + "]";
    }
    const auto result = run_child(command);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->standard_output, expected);
}

// Far more than a pipe buffer on each stream, error stream first: reading the streams one
// after the other would leave both processes waiting for each other.
TEST(RunHidden, LargeOutputOnBothStreamsIsReadCompletely) {
    constexpr std::size_t size = 4 << 20;
    const auto result = run_child({"flood", std::to_string(size)});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->exit_code, 0);
    EXPECT_EQ(result->standard_output.size(), size);
    EXPECT_EQ(result->standard_error.size(), size);
}

// A child that would write far more than the limit is ended once it passes it; one that
// writes exactly the limit is read to its end.
TEST(RunHidden, OutputPastTheLimitEndsTheChild) {
    constexpr std::size_t limit = 1 << 20;
    // 2 GB on each stream: a count that fits the child's 32-bit long on Windows too.
    const auto endless =
        run_hidden(child_program, std::vector<std::string>{"flood", "2000000000"}, limit);
    ASSERT_TRUE(endless.has_value()) << endless.error();
    EXPECT_TRUE(endless->output_over_limit);
    EXPECT_EQ(endless->standard_error.size(), limit);

    const auto exact =
        run_hidden(child_program, std::vector<std::string>{"flood", std::to_string(limit)}, limit);
    ASSERT_TRUE(exact.has_value()) << exact.error();
    EXPECT_FALSE(exact->output_over_limit);
    EXPECT_EQ(exact->exit_code, 0);
    EXPECT_EQ(exact->standard_output.size(), limit);
}

// A folder is found but cannot be executed: the failure comes from the start itself.
TEST(RunHidden, MissingProgramIsAnError) {
    testing::TempFolder folder;
    for (const std::filesystem::path& program :
         {folder / "no-such-program", std::filesystem::path("tovrin-no-such-program"),
          folder.path()}) {
        const auto result = run_hidden(program, {});
        ASSERT_FALSE(result.has_value()) << program;
        EXPECT_FALSE(result.error().empty());
    }
}

#ifndef _WIN32

TEST(RunHidden, FileWithoutExecutePermissionIsAnError) {
    testing::TempFolder folder;
    testing::write_bytes(folder / "script", "#!/bin/sh\nexit 0\n");
    const auto result = run_hidden(folder / "script", {});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Permission denied");
}

TEST(RunHidden, DeathBySignalGivesTheShellsExitCode) {
    const auto result = run_child({"abort"});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->exit_code, 128 + 6); // SIGABRT
}

TEST(RunHidden, ProgramIsFoundInPath) {
    const auto result = run_hidden("sh", std::vector<std::string>{"-c", "echo found; exit 5"});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->standard_output, "found\n");
    EXPECT_EQ(result->exit_code, 5);
}

#endif

TEST(StartDetached, TheProgramRunsOnItsOwn) {
    testing::TempFolder folder;
    const auto marker = folder / "started";
    ASSERT_TRUE(start_detached(child_program, std::vector<std::string>{"touch", marker.string()}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST(StartDetached, MissingProgramDoesNotStart) {
    testing::TempFolder folder;
    EXPECT_FALSE(start_detached(folder / "no-such-program", {}));
    EXPECT_FALSE(start_detached("tovrin-no-such-program", {}));
    EXPECT_FALSE(start_detached(folder.path(), {}));
}

} // namespace
} // namespace tovrin::platform
