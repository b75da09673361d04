/*
 * Sets or clears environment variables for the length of a scope and checks the folders that the
 * platform functions derive from them, along with the path of the running program. A ScopedEnv has
 * to be alive while the function under test runs, so each one is a named local declared before the
 * call.
 */
#include "platform/platform.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

using testing::ScopedEnv;

TEST(Environment, EnvReadsSetAndUnsetVariables) {
    {
        ScopedEnv set("TOVRIN_PLATFORM_TEST_VALUE", "a value");
        EXPECT_EQ(env("TOVRIN_PLATFORM_TEST_VALUE"), "a value");
    }
    // The guard ended with its block; the variable now reads as unset, which is told apart from an
    // empty string.
    EXPECT_EQ(env("TOVRIN_PLATFORM_TEST_VALUE"), std::nullopt);
}

TEST(Environment, DataFolderIsInsideAppdata) {
    testing::TempFolder folder;
    ScopedEnv appdata("APPDATA", folder.path().string());
    EXPECT_EQ(data_folder(), folder.path() / "TovrinNotepad");
}

TEST(Environment, ExecutablePathNamesThisProgram) {
    const auto path = executable_path();
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::filesystem::exists(*path));
    // The stem leaves out a suffix such as .exe, so one name fits every system. The test program
    // has to keep this name.
    EXPECT_EQ(path->stem(), "platform_tests");
}

#ifdef _WIN32

TEST(Environment, DataFolderWithoutAppdataIsInTheTemporaryFolder) {
    ScopedEnv appdata("APPDATA", std::nullopt);
    EXPECT_EQ(data_folder(), temp_folder() / "TovrinNotepad");
}

#else

struct FolderCase {
    std::optional<std::string> appdata;
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> home;
    std::filesystem::path expected;
};

// APPDATA wins over XDG_CONFIG_HOME, which wins over HOME. An empty value counts as unset, and a
// relative XDG_CONFIG_HOME is passed over: "relative" with the home /home/u gives
// /home/u/.config/TovrinNotepad. Only HOME gets .config added.
TEST(Environment, DataFolderFallsBackToTheUsersConfigFolder) {
    const std::array cases{
        FolderCase{"/appdata", "/xdg", "/home/u", "/appdata/TovrinNotepad"},
        FolderCase{std::nullopt, "/xdg", "/home/u", "/xdg/TovrinNotepad"},
        FolderCase{"", "/xdg", "/home/u", "/xdg/TovrinNotepad"},
        FolderCase{std::nullopt, std::nullopt, "/home/u", "/home/u/.config/TovrinNotepad"},
        FolderCase{std::nullopt, "", "/home/u", "/home/u/.config/TovrinNotepad"},
        FolderCase{std::nullopt, "relative", "/home/u", "/home/u/.config/TovrinNotepad"},
    };
    for (const FolderCase& folders : cases) {
        // Every row sets or clears all three variables, so that the values of the machine running
        // the tests cannot decide a result.
        ScopedEnv appdata("APPDATA", folders.appdata);
        ScopedEnv xdg("XDG_CONFIG_HOME", folders.xdg_config_home);
        ScopedEnv home("HOME", folders.home);
        EXPECT_EQ(data_folder(), folders.expected);
    }
}

TEST(Environment, DataFolderWithoutHomeUsesTheAccountsHomeFolder) {
    ScopedEnv appdata("APPDATA", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    // The account database's home folder, or the temporary folder for an account without
    // an entry: never a folder relative to the current directory.
    const std::filesystem::path folder = data_folder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "TovrinNotepad");
}

TEST(Environment, TemporaryFolderFollowsTmpdir) {
    {
        ScopedEnv tmpdir("TMPDIR", "/var/scratch");
        EXPECT_EQ(temp_folder(), "/var/scratch");
    }
    ScopedEnv tmpdir("TMPDIR", std::nullopt);
    EXPECT_EQ(temp_folder(), "/tmp");
}

#endif

} // namespace
} // namespace tovrin::platform
