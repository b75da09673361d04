/*
 * Checks how environment variables and the running program determine the folders the platform
 * layer reports. Tests set or clear variables through ScopedEnv, whose scope limits the change,
 * then compare what env, data_folder and temp_folder return. Outside Windows, further tests walk
 * down the fallbacks of the data folder: APPDATA, XDG_CONFIG_HOME, HOME, the account's home
 * folder, and last the temporary folder. That last step runs in a child process under another user
 * id, which needs root.
 */
#include "platform/platform.h"
#include "test_support.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "../support/in_child.h"

#include <fnmatch.h>
#include <sys/stat.h>
#endif

namespace tovrin::platform {
namespace {

using testing::ScopedEnv;

TEST(Environment, EnvReadsSetAndUnsetVariables) {
    {
        ScopedEnv set("TOVRIN_PLATFORM_TEST_VALUE", "a value");
        EXPECT_EQ(env("TOVRIN_PLATFORM_TEST_VALUE"), "a value");
    }
    // The block above has ended, so ScopedEnv has put the variable back to its earlier state,
    // which is unset.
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
    // The stem leaves out an extension such as .exe, so one name serves every platform. Renaming
    // the test program breaks this check.
    EXPECT_EQ(path->stem(), "platform_tests");
}

#ifdef _WIN32

TEST(Environment, DataFolderWithoutAppdataIsInTheTemporaryFolder) {
    ScopedEnv appdata("APPDATA", std::nullopt);
    EXPECT_EQ(data_folder(), temp_folder() / "TovrinNotepad");
}

#else

struct FolderCase {
    // In these fields an empty optional removes the variable, while an empty string sets it to
    // nothing. The table expects both to be passed over.
    std::optional<std::string> appdata;
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> home;
    std::filesystem::path expected;
};

TEST(Environment, DataFolderFallsBackToTheUsersConfigFolder) {
    // Each row takes away one more source. A relative XDG_CONFIG_HOME is ignored as well, so
    // "relative" with /home/u gives /home/u/.config/TovrinNotepad.
    const std::array cases{
        FolderCase{"/appdata", "/xdg", "/home/u", "/appdata/TovrinNotepad"},
        FolderCase{std::nullopt, "/xdg", "/home/u", "/xdg/TovrinNotepad"},
        FolderCase{"", "/xdg", "/home/u", "/xdg/TovrinNotepad"},
        FolderCase{std::nullopt, std::nullopt, "/home/u", "/home/u/.config/TovrinNotepad"},
        FolderCase{std::nullopt, "", "/home/u", "/home/u/.config/TovrinNotepad"},
        FolderCase{std::nullopt, "relative", "/home/u", "/home/u/.config/TovrinNotepad"},
    };
    for (const FolderCase& folders : cases) {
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

// Without any home folder the data folder is in the shared temporary folder, where another
// user may have made the name first, or planted a link. Run as a user id with no account
// entry, so no home folder is found; only root can take one.
TEST(Environment, DataFolderInTheTemporaryFolderIsThisUsersAlone) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run as another user";
    }
    constexpr uid_t no_account = 54321;
    const std::string own_name = "TovrinNotepad-" + std::to_string(no_account);
    struct Squatted {
        const char* name;
        std::function<void(const std::filesystem::path&)> arrange;
        // A pattern for fnmatch, in which each question mark stands for one character. This lets a
        // case accept a name with a random ending.
        std::string expected;
    };
    // The folder is open to everyone, so the test user could write in it. It must still be passed
    // over because it belongs to someone else.
    const auto made_by_nobody = [](const std::filesystem::path& path) {
        std::filesystem::create_directory(path);
        ::chown(path.c_str(), test_support::nobody_user, test_support::nobody_group);
        ::chmod(path.c_str(), 0777);
    };
    const std::array cases{
        Squatted{"free", [](const std::filesystem::path&) {}, "TovrinNotepad"},
        Squatted{
            "another user's",
            [&](const std::filesystem::path& shared) { made_by_nobody(shared / "TovrinNotepad"); },
            own_name},
        Squatted{"a link",
                 [&](const std::filesystem::path& shared) {
                     // The link leads to a real, writable folder, so code that followed it would
                     // find nothing amiss.
                     made_by_nobody(shared / "target");
                     std::filesystem::create_directory_symlink(shared / "target",
                                                               shared / "TovrinNotepad");
                 },
                 own_name},
        Squatted{"both names another user's",
                 [&](const std::filesystem::path& shared) {
                     made_by_nobody(shared / "TovrinNotepad");
                     made_by_nobody(shared / own_name);
                 },
                 "TovrinNotepad-??????"},
    };
    for (const Squatted& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder with the mode usual for /tmp: everyone may create entries,
        // and the sticky bit keeps users from removing those of others.
        testing::TempFolder shared;
        ::chmod(shared.path().c_str(), 01777);
        c.arrange(shared.path());
        // Giving up root cannot be undone, and later cases need it again, so the change happens in
        // a child. The findings come back as text, and an empty text means success.
        const std::string report = test_support::in_child([&] {
            ScopedEnv appdata("APPDATA", std::nullopt);
            ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
            ScopedEnv home("HOME", std::nullopt);
            ScopedEnv tmpdir("TMPDIR", shared.path().string());
            // The user id must change last, since dropping it takes away the right to change the
            // groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(no_account) != 0 ||
                ::setuid(no_account) != 0) {
                return std::string("cannot change the user");
            }
            const std::filesystem::path folder = data_folder();
            struct stat info {};
            // lstat looks at the entry itself, so a symbolic link fails the directory check below
            // instead of passing as its target.
            if (folder.parent_path() != shared.path() || ::lstat(folder.c_str(), &info) != 0) {
                return "not made in the temporary folder: " + folder.string();
            }
            std::string problems;
            if (::fnmatch(c.expected.c_str(), folder.filename().c_str(), 0) != 0) {
                problems += "named " + folder.filename().string() + "; ";
            }
            // The mask keeps the setuid, setgid and sticky bits with the permissions, so the mode
            // must be exactly 0700.
            if (!S_ISDIR(info.st_mode) || info.st_uid != no_account ||
                (info.st_mode & 07777) != 0700) {
                problems += "not a folder of this user's alone; ";
            }
            return problems;
        });
        EXPECT_EQ(report, "");
    }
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
