// The settings and the session are for their user's eyes only (POSIX): the files 0600, the
// session folder 0700, however they were before.

#include "../support/in_child.h"
#include "../support/scratch_folder.h"
#include "persist/session_file.h"
#include "persist/settings_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::persist {
namespace {

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& path) {
    // lstat looks at the path itself, so a link would give its own mode and not that of its
    // target.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    // Drops the file type and keeps the permissions with the setuid, setgid and sticky bits, so a
    // stray special bit fails the comparison too.
    return info.st_mode & 07777;
}

class PrivateFiles : public ::testing::Test {
protected:
    fs::path data() const { return scratch_.path() / "data"; }
    fs::path session() const { return session_folder(data()); }

    test_support::ScratchFolder scratch_{"tovrin-private-files"};
};

TEST_F(PrivateFiles, SessionFilesAreTheOwnersAloneInAFolderOnlyTheOwnerEnters) {
    Session record;
    record.tabs.emplace_back().unsaved = "tab-1.txt";
    const UnsavedText text{"tab-1.txt", text::TextBuffer("secret")};
    ASSERT_TRUE(write_session_files(session(), record, std::span(&text, 1), {}));
    EXPECT_EQ(mode_of(session()), 0700u);
    EXPECT_EQ(mode_of(session() / "tab-1.txt"), 0600u);
    EXPECT_EQ(mode_of(session() / "session.json"), 0600u);

    // As an older version left them.
    ASSERT_EQ(::chmod(session().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((session() / "session.json").c_str(), 0644), 0);
    // The folder and the record both exist by now with wider modes, so the writer has to narrow
    // them and cannot rely on the mode given at creation. No text is passed this time.
    ASSERT_TRUE(write_session_files(session(), record, {}, {}));
    EXPECT_EQ(mode_of(session()), 0700u);
    EXPECT_EQ(mode_of(session() / "session.json"), 0600u);
}

TEST_F(PrivateFiles, ASessionFolderOfAnotherUsersOrALinkIsNotWrittenInto) {
    const fs::path elsewhere = scratch_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(data());
    // The link leads to a folder this user may write to. Only a check of the link itself can
    // refuse it, and the empty target shows that nothing was written through it.
    fs::create_directory_symlink(elsewhere, session());
    EXPECT_FALSE(write_session_files(session(), Session{}, {}, {}));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // Removes the link and not its target, which frees the name for a real folder below.
    fs::remove(session());

    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can hand a folder to another user";
    }
    fs::create_directories(session());
    ASSERT_EQ(::chown(session().c_str(), test_support::nobody_user, test_support::nobody_group), 0);
    // Open to everyone, so that the refusal rests on the owner and not on missing permission.
    ASSERT_EQ(::chmod(session().c_str(), 0777), 0);
    const auto written = write_session_files(session(), Session{}, {}, {});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "The folder " + session().string() + " belongs to another user.");
    EXPECT_TRUE(fs::is_empty(session()));
}

TEST_F(PrivateFiles, TheSettingsFileIsTheOwnersAlone) {
    fs::create_directories(data());
    std::ofstream(settings_file_path(data())) << "{}";
    // Readable by others before the save, so the 0600 below must come from the save itself.
    ASSERT_EQ(::chmod(settings_file_path(data()).c_str(), 0644), 0);
    save_settings(data(), default_settings("Consolas"));
    EXPECT_EQ(mode_of(settings_file_path(data())), 0600u);
}

} // namespace
} // namespace tovrin::persist
