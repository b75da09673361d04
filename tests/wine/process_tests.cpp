#include "platform/platform.h"
#include "platform/win32/argument_quoting.h"
#include "wine_test_support.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace tovrin::wine_test {
namespace {

using platform::win32::build_command_line;
using platform::win32::quote_argument;

// The child has to lie in the same folder as the test program. If the test's own path is
// unavailable, value() throws and the test fails.
std::filesystem::path test_child() {
    return platform::executable_path().value().parent_path() / "wine_test_child.exe";
}

// Splits like a text reader: the carriage return before a line feed is dropped, empty lines stay,
// and a final line feed adds no extra line. "a\r\n\r\n" gives "a" and "".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(ArgumentQuoting, FollowsTheRuntimeSplittingRules) {
    // Backslashes matter only in front of a quote. There they are doubled and one more escapes the
    // quote, so a\"b becomes "a\\\"b". The closing quote counts too, which is why a quoted folder
    // ends in two backslashes, while the pair in a\\b c stays as it is.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"plain", L"plain"},
        {L"C:\\dir\\file.txt", L"C:\\dir\\file.txt"},
        {L"", L"\"\""},
        {L"two words", L"\"two words\""},
        {L"tab\there", L"\"tab\there\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"C:\\dir with space\\", L"\"C:\\dir with space\\\\\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"a\\\\b c", L"\"a\\\\b c\""},
        {L"\"", L"\"\\\"\""},
    };
    for (const auto& [argument, expected] : cases) {
        EXPECT_EQ(quote_argument(argument), expected);
    }
    const std::wstring arguments[] = {L"-z", L"a b"};
    EXPECT_EQ(build_command_line(L"C:\\Program Files\\t.exe", arguments),
              L"\"C:\\Program Files\\t.exe\" -z \"a b\"");
}

TEST(RunHidden, ArgumentsArriveExactlyAsGiven) {
    // The UTF-8 literal is split in two because a hex escape takes in all hex digits that follow:
    // \x9F followed directly by e would be read as one number.
    const std::vector<std::string> arguments = {"args",
                                                "plain",
                                                "",
                                                "two words",
                                                "say \"hi\"",
                                                "C:\\dir with space\\",
                                                "a\\\"b",
                                                "trailing\\",
                                                "Gr\xC3\xBC\xC3\x9F"
                                                "e \xE2\x82\xAC",
                                                "--new-window"};
    const auto result = platform::run_hidden(test_child(), arguments);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->exit_code, 0);
    // The child prints what follows its mode word, one argument a line, so "args" itself is left
    // out. The empty argument has to appear as an empty line.
    EXPECT_EQ(lines_of(result->standard_output),
              std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

TEST(RunHidden, CapturesOutputErrorsAndTheExitCode) {
    const std::vector<std::string> arguments = {"/c", "echo out& echo err 1>&2& exit 7"};
    const auto result = platform::run_hidden("cmd.exe", arguments);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->exit_code, 7);
    // Only the start is compared, as echo adds a line end and keeps the blank before the
    // redirection.
    EXPECT_THAT(result->standard_output, testing::StartsWith("out"));
    EXPECT_THAT(result->standard_error, testing::StartsWith("err"));
}

TEST(RunHidden, DrainsBothPipesOfAChattyChild) {
    // 1048576 bytes go to each stream. If the parent read one pipe to its end before touching the
    // other, the child would block on the full one and neither would finish.
    const std::vector<std::string> arguments = {"flood", "1048576"};
    const auto result = platform::run_hidden(test_child(), arguments);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->exit_code, 0);
    EXPECT_EQ(result->standard_output.size(), 1048576u);
    EXPECT_EQ(result->standard_error.size(), 1048576u);
}

// Each child inherits only its own pipes. Had the long child inherited a short run's write
// end, that run would end only when the long child did, after it created the marker.
TEST(RunHidden, ConcurrentRunsEachEndWithTheirOwnOutput) {
    wine_test::TempFolder scratch;
    const auto marker = scratch.path() / "slept.txt";
    std::expected<platform::ProcessResult, std::string> long_result;
    std::thread long_run([&] {
        // Sleeps 4000 ms, then creates the marker. The short runs below have to end within that
        // time, so a marker found there means that one of them was held up.
        const std::vector<std::string> arguments = {"sleep", "4000",
                                                    platform::path_to_text(marker)};
        long_result = platform::run_hidden(test_child(), arguments);
    });
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string> arguments = {"args", "short " + std::to_string(i)};
        const auto result = platform::run_hidden(test_child(), arguments);
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(lines_of(result->standard_output), std::vector<std::string>{arguments[1]});
        EXPECT_FALSE(std::filesystem::exists(marker))
            << "run " << i << " waited for the long child";
    }
    // The thread writes long_result, so it may be read only after the join.
    long_run.join();
    ASSERT_TRUE(long_result) << long_result.error();
    EXPECT_EQ(lines_of(long_result->standard_output), std::vector<std::string>{"slept"});
}

TEST(RunHidden, ReportsAProgramThatCannotStart) {
    const auto result = platform::run_hidden("C:\\no\\such\\program.exe", {});
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().empty());
}

// Changes the process's current folder for a scope and puts the old one back. Copying is off
// because a second object would restore the folder once more, at a different time.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    ~CurrentFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// A bare name runs the copy in an absolute PATH folder, never one planted in the current
// folder or next to the running program.
TEST(ProgramSearch, BareNamesComeFromAbsolutePathFoldersOnly) {
    wine_test::TempFolder scratch;
    const auto planted = scratch.path() / "current";
    const auto listed = scratch.path() / "listed";
    for (const auto& folder : {planted, listed}) {
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(test_child(), folder / "tovrin_probe.exe");
    }
    // Declared after scratch and so destroyed before it: the current folder is left before the
    // scratch folder is deleted.
    const CurrentFolder in_planted(planted);

    // The first list puts a dot, an empty entry and a relative name ahead of the absolute folder,
    // and all three must be passed over. An entry in quotes counts as the folder inside them. With
    // relative entries alone, or none, the search finds nothing although a copy lies in the
    // current folder.
    const std::pair<std::wstring, bool> paths[] = {
        {L".;;planted;" + listed.native(), true},
        {L"\"" + listed.native() + L"\"", true},
        {L".;current", false},
        {L"", false},
    };
    const std::vector<std::string> whoami = {"whoami"};
    for (const auto& [path, found] : paths) {
        const wine_test::EnvOverride search(L"PATH", path);
        for (const char* name : {"tovrin_probe", "tovrin_probe.exe"}) {
            const auto result = platform::run_hidden(name, whoami);
            ASSERT_EQ(result.has_value(), found)
                << name << " with PATH " << platform::path_to_text(path);
            if (found) {
                const auto ran = platform::path_from_text(lines_of(result->standard_output).at(0));
                // The child reports its own path. Comparing the files rather than the text allows
                // for another spelling of the same path.
                EXPECT_TRUE(std::filesystem::equivalent(ran, listed / "tovrin_probe.exe"))
                    << platform::path_to_text(ran);
            }
            EXPECT_EQ(platform::start_detached(name, whoami), found) << name;
        }
    }
    // The test child lies next to the running program, a place CreateProcessW searches by itself
    // for a bare name. The call has to fail all the same.
    const wine_test::EnvOverride search(L"PATH", L".");
    EXPECT_FALSE(platform::run_hidden(test_child().filename(), whoami));
}

TEST(StartDetached, StartsWithoutWaitingAndReportsFailure) {
    wine_test::TempFolder scratch;
    const auto marker = scratch.path() / "started.txt";
    const std::vector<std::string> arguments = {"touch", platform::path_to_text(marker)};
    ASSERT_TRUE(platform::start_detached(test_child(), arguments));
    // Waits up to 200 * 50 ms = 10 seconds for the child to create its file, as nothing else tells
    // when it has run.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));

    EXPECT_FALSE(platform::start_detached("C:\\no\\such\\program.exe", {}));
}

} // namespace
} // namespace tovrin::wine_test
