/*
 * Loads and saves the settings file in a scratch folder, with the outcomes a load can have:
 * accepted, rejected and set aside, or unreadable. Text is put in place by write_settings_file(),
 * read by load_settings(), and then compared on disk or as settings. Where a load could neither
 * use the file nor move it, the tests go on through SettingsState, which carries the load's
 * outcome into its later writes and so must leave the file alone.
 */
#include "../support/scratch_folder.h"
#include "persist/settings_file.h"
#include "persist/settings_json.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tovrin::persist {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A missing file gives an empty text here, not an error.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Not created: saving has to make it, parents included.
    fs::path data_folder() const { return root_ / "AppData" / "TovrinNotepad"; }

    void write_settings_file(const std::string& text) const {
        fs::create_directories(data_folder());
        std::ofstream(settings_file_path(data_folder()), std::ios::binary) << text;
    }

    // Must stay declared before root_, which refers to the path inside it: members are initialised
    // in the order of their declaration.
    tovrin::test_support::ScratchFolder scratch_{"tovrin-settings"};
    const fs::path& root_ = scratch_.path();
};

TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsWithTheCallersFont) {
    const LoadedSettings loaded = load_settings(data_folder(), "Lucida Console");
    EXPECT_EQ(loaded.settings, default_settings("Lucida Console"));
    // A first start without a file is no fault, so it has the same state as a good file.
    EXPECT_EQ(loaded.state, SettingsFileState::Accepted);
}

TEST_F(SettingsFileTest, RejectedFileGivesEveryDefaultAndIsKeptAsTheInvalidFile) {
    // Only the zoom is out of range. The valid word_wrap is given up with it, as the settings are
    // taken whole or not at all.
    const std::string text = R"({"word_wrap": false, "zoom": -5})";
    write_settings_file(text);
    fs::create_directories(data_folder());
    // An older rejected file already holds the name, so the move has to replace it.
    std::ofstream(rejected_settings_file_path(data_folder()), std::ios::binary) << "older";

    const LoadedSettings loaded = load_settings(data_folder(), "Consolas");

    EXPECT_EQ(loaded.settings, default_settings("Consolas"));
    EXPECT_EQ(loaded.state, SettingsFileState::RejectedAndKept);
    EXPECT_EQ(contents(data_folder() / "settings.json.invalid"), text) << "replaces the older one";
    EXPECT_FALSE(fs::exists(settings_file_path(data_folder())));
}

TEST_F(SettingsFileTest, AFileOverOneMebibyteIsRejectedUnread) {
    // The two braces and the spaces between them make exactly the permitted size. It is a valid
    // object without keys, so one more space below can be rejected for its size alone.
    const std::string padded_object = "{" + std::string(max_settings_file_size - 2, ' ') + "}";
    write_settings_file(padded_object);
    EXPECT_EQ(load_settings(data_folder(), "Consolas").state, SettingsFileState::Accepted)
        << "exactly one mebibyte is still read";

    write_settings_file(padded_object + " ");
    const LoadedSettings loaded = load_settings(data_folder(), "Consolas");
    EXPECT_EQ(loaded.state, SettingsFileState::RejectedAndKept);
    // The kept file has its full length, one byte over the limit, so nothing was cut off when it
    // was set aside.
    EXPECT_EQ(fs::file_size(rejected_settings_file_path(data_folder())),
              max_settings_file_size + 1);
}

TEST_F(SettingsFileTest, ARejectedFileThatCannotBeMovedIsNeverOverwritten) {
    const std::string text = "{\"theme\": \"dark\"}";
    write_settings_file(text);
    // A folder with something in it where the rejected file would go: neither removing nor
    // renaming onto it works, for root too.
    fs::create_directories(rejected_settings_file_path(data_folder()) / "inside");

    // The state starts from the failed load and keeps its outcome. The changed zoom gives both
    // writes something to save, and neither may put it over the rejected text.
    SettingsState state(load_settings(data_folder(), "Consolas"));
    state.live.zoom = 200;
    state.write_changes(data_folder());
    state.write(data_folder());

    EXPECT_EQ(contents(settings_file_path(data_folder())), text);
}

#ifndef _WIN32
// A file this user may write but not read: the settings read as the defaults, and neither a
// change nor the exit writes them over what the file holds.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    const std::string text = R"({"zoom": 150})";
    write_settings_file(text);
    // Permission bits do not stop root, so under root the file would be read after all and the
    // test would show nothing.
    const bool as_root = ::geteuid() == 0;
    constexpr uid_t nobody = 65534;
    if (as_root) { // root reads everything: the reading is done as nobody
        // The other user has to pass through both outer folders to reach the file, and owns the
        // data folder and the file so that the mode set below applies to it as owner.
        ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
        ASSERT_EQ(::chmod((root_ / "AppData").c_str(), 0755), 0);
        ASSERT_EQ(::chown(data_folder().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(settings_file_path(data_folder()).c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod(settings_file_path(data_folder()).c_str(), 0200), 0);

    // The block runs in a child process, so giving up root there leaves the test itself untouched.
    // Groups go before the user, since after setuid the process may no longer change them. The
    // exit code is the result: 0 for Unreadable, 1 for any other state, 2 if root could not be
    // given up.
    EXPECT_EXIT(
        {
            if (as_root &&
                (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
                std::_Exit(2);
            }
            SettingsState state(load_settings(data_folder(), "Consolas"));
            state.live.zoom = 200;
            state.write_changes(data_folder());
            state.write(data_folder());
            std::_Exit(state.file_state() == SettingsFileState::Unreadable ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Readable again, or contents() would return an empty text when not run as root.
    ASSERT_EQ(::chmod(settings_file_path(data_folder()).c_str(), 0600), 0);
    EXPECT_EQ(contents(settings_file_path(data_folder())), text);
}
#endif

TEST_F(SettingsFileTest, SavesThroughATemporaryFileAndLoadsBack) {
    auto settings = default_settings("Courier New");
    settings.word_wrap = false;
    settings.zoom = 250;
    settings.recent = {platform::path_from_text("C:\\Users\\me\\notes é.txt")};

    save_settings(data_folder(), settings);

    // The file holds just what the serialiser gives, with nothing added around it.
    EXPECT_EQ(contents(data_folder() / "settings.json"), serialise_settings(settings));
    EXPECT_FALSE(fs::exists(data_folder() / "settings.tmp"));
    // The caller's font differs from the saved one, so the equality also shows that the stored
    // font wins over the fallback.
    EXPECT_EQ(load_settings(data_folder(), "Consolas").settings, settings);
}

TEST_F(SettingsFileTest, SaveReplacesTheOldFile) {
    // The old file is far longer than the new one, so a write over its start without cutting it
    // would leave spaces and braces behind.
    write_settings_file(std::string(10000, ' ') + "{}");
    auto settings = default_settings("Consolas");
    settings.theme = Theme::Dark;

    save_settings(data_folder(), settings);

    EXPECT_EQ(contents(settings_file_path(data_folder())), serialise_settings(settings));
}

TEST_F(SettingsFileTest, ARecentPathThatIsNotUnicodeCostsNoOtherSetting) {
    write_settings_file("{}");
    auto settings = default_settings("Consolas");
    settings.theme = Theme::Dark;
#ifdef _WIN32
    settings.recent = {fs::path(std::wstring(L"b\xD800.txt")), "a.txt"};
#else
    // The byte FF makes the first path impossible to write as Unicode text, while the second is an
    // ordinary one that has to survive.
    settings.recent = {fs::path(std::string("b\xFF.txt")), "a.txt"};
#endif

    save_settings(data_folder(), settings);

    auto expected = settings;
    // Only the broken path is dropped; the theme and the other recent file come back. A session
    // with such a path is not written at all, but here one entry of a list is the smaller loss.
    expected.recent = {"a.txt"};
    EXPECT_EQ(load_settings(data_folder(), "Consolas").settings, expected);
}

} // namespace
} // namespace tovrin::persist
