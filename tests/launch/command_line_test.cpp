#include "../support/scratch_folder.h"
#include "launch/command_line.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::launch {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Test paths are written with '/' and turned into this system's form; a leading '/' marks a
// Notepad switch ("/A"), which stays as typed.
fs::path native(const std::string& text) {
    if (text.starts_with('/')) {
        return fs::path(text);
    }
    // On Windows "notes/a.txt" becomes "notes\a.txt"; where '/' is already the preferred separator
    // the text is unchanged.
    return fs::path(text).make_preferred();
}

std::vector<fs::path> native_paths(const std::vector<std::string>& texts) {
    std::vector<fs::path> paths;
    for (const auto& text : texts) {
        paths.push_back(native(text));
    }
    return paths;
}

void touch(const fs::path& path) {
    // A bare name such as "a.txt" has an empty parent path, which names no folder to create, so
    // "." is used in its place.
    fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // before the code under test looks for it.
    std::ofstream(path) << "x";
}

// A fresh folder that is also the current folder, so that relative arguments resolve in it.
class TempFolderTest : public ::testing::Test {
protected:
    // The old current folder has to be read before the switch, or TearDown would have nothing to
    // go back to.
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    // Runs before the members are destroyed, so the process has already left the scratch folder
    // when scratch_ goes away.
    void TearDown() override { fs::current_path(previous_); }

    tovrin::test_support::ScratchFolder scratch_{"tovrin-cmdline"};
    // Refers to the path held through scratch_, so scratch_ must stay declared above it: members
    // are initialised in the order of their declaration.
    const fs::path& root_ = scratch_.path();

private:
    fs::path previous_;
};

// --- Role check -------------------------------------------------------------------------------

struct RoleCase {
    std::vector<std::string> arguments;
    // nullopt means that the arguments ask for no one-shot role.
    std::optional<OneShotRole> role;
};

class RoleCheck : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RoleCheck, DecidesTheWindowlessRole) {
    EXPECT_EQ(one_shot_role(GetParam().arguments), GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoleCheck,
    ::testing::Values(RoleCase{{"--notepad-redirect", "on"}, RedirectRole{true}},
                      RoleCase{{"--notepad-redirect", "ON"}, RedirectRole{false}},
                      RoleCase{{"--notepad-redirect", "off", "on"}, RedirectRole{false}},
                      RoleCase{{"--notepad-redirect"}, std::nullopt},
                      RoleCase{{"--uninstall"}, UninstallRole{}},
                      RoleCase{{"--uninstall", "--notepad-redirect", "on"}, UninstallRole{}},
                      RoleCase{{"a.txt", "--uninstall"}, std::nullopt},
                      RoleCase{{"a.txt", "--notepad-redirect", "on"}, std::nullopt},
                      RoleCase{{"--Uninstall"}, std::nullopt}, RoleCase{{}, std::nullopt},
                      RoleCase{{"--help"}, HelpRole{}},
                      RoleCase{{"a.txt", "--new-window", "--version"}, VersionRole{}},
                      RoleCase{{"--version", "--help"}, VersionRole{}},
                      RoleCase{{"--uninstall", "--help"}, UninstallRole{}},
                      RoleCase{{"-z", "--help", "a.txt"}, std::nullopt},
                      RoleCase{{"./--help", "-h", "--HELP", "/?"}, std::nullopt}));

// --- Scan, rejoin and ".txt" completion ---------------------------------------------------------

struct LaunchCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there, which excludes spaces and hyphens.
    std::string name;
    // Created in the scratch folder before parsing; these decide the outcome as much as the
    // arguments do.
    std::vector<std::string> files_on_disk;
    std::vector<std::string> folders_on_disk;
    std::vector<std::string> arguments;
    // The expected files in their expected order, after joining and completion.
    std::vector<std::string> files;
    // The flags default to false, so a row names them only when it expects them set.
    bool new_window = false;
    bool updated = false;
};

// Uses WithParamInterface because TempFolderTest is already a ::testing::Test; TestWithParam would
// bring in that base a second time.
class WindowRole : public TempFolderTest, public ::testing::WithParamInterface<LaunchCase> {};

// A leading notepad.exe is dropped unless it is an existing file: "NOTEPAD.EXE" is missing and
// goes, "sys/notepad.exe" is a folder and goes, "Windows/notepad.exe" exists and stays. After
// "a.txt" the same name is kept as a file.
TEST_P(WindowRole, FixesUpTheFileArguments) {
    const auto& c = GetParam();
    for (const auto& file : c.files_on_disk) {
        touch(native(file));
    }
    for (const auto& folder : c.folders_on_disk) {
        fs::create_directories(native(folder));
    }
    auto arguments = native_paths(c.arguments);

    // A missing name gains ".txt" when that file exists, so "readme" becomes "readme.txt".
    // ".notes" is completed too, since a leading dot starts no extension in std::filesystem.
    // "readme." has an empty extension and stays, even with "readme..txt" on disk.
    auto role = parse_command_line(arguments);

    // Stops the test here if a one-shot role came back, because std::get would throw on it.
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(role));
    auto options = std::get<LaunchOptions>(role);
    EXPECT_EQ(options.files, native_paths(c.files));
    EXPECT_EQ(options.new_window, c.new_window);
    EXPECT_EQ(options.updated, c.updated);
}

// "-z" goes together with the argument after it, so "-z --new-window" leaves no file and the flag
// unset. Two arguments are joined by a space when the first does not exist and the joined path, or
// the folder it lies in, does: "My" and "Documents/plan.txt" give "My Documents/plan.txt". "new"
// and "notes.txt" join because their folder is the current one. An existing "My", or a missing "My
// Documents", keeps the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRole,
    ::testing::Values(
        LaunchCase{"NoArguments", {}, {}, {}, {}},
        LaunchCase{"ImageFileExecutionForm",
                   {"notes/a.txt"},
                   {},
                   {"-z", "C:/Windows/System32/notepad.exe", "notes/a.txt"},
                   {"notes/a.txt"}},
        LaunchCase{
            "MissingNotepadExeFirstIsDropped", {"a.txt"}, {}, {"NOTEPAD.EXE", "a.txt"}, {"a.txt"}},
        LaunchCase{"NotepadExeAfterAFileIsKept",
                   {"a.txt"},
                   {},
                   {"a.txt", "NOTEPAD.EXE"},
                   {"a.txt", "NOTEPAD.EXE"}},
        LaunchCase{"ExistingNotepadExeIsKept",
                   {"Windows/notepad.exe"},
                   {},
                   {"Windows/notepad.exe"},
                   {"Windows/notepad.exe"}},
        LaunchCase{
            "FolderNamedNotepadExeIsDropped", {}, {"sys/notepad.exe"}, {"sys/notepad.exe"}, {}},
        LaunchCase{"ShortNameEndingInNotepadIsAFile", {}, {}, {"notepad.ex"}, {"notepad.ex"}},
        LaunchCase{"SplitPathToAnExistingFile",
                   {"My Documents/plan.txt"},
                   {},
                   {"My", "Documents/plan.txt"},
                   {"My Documents/plan.txt"}},
        LaunchCase{"SplitPathToANewFileInAnExistingFolder",
                   {},
                   {"My Documents"},
                   {"My", "Documents/plan.txt"},
                   {"My Documents/plan.txt"}},
        LaunchCase{"SplitPathKeptWhenTheFirstPartExists",
                   {"My"},
                   {"My Documents"},
                   {"My", "Documents/plan.txt"},
                   {"My", "Documents/plan.txt"}},
        LaunchCase{"SplitPathKeptWhenTheFolderIsMissing",
                   {},
                   {},
                   {"My", "Documents/plan.txt"},
                   {"My", "Documents/plan.txt"}},
        LaunchCase{"SplitNameInTheCurrentFolder", {}, {}, {"new", "notes.txt"}, {"new notes.txt"}},
        LaunchCase{"TwoExistingFilesAreNotJoined",
                   {"a.txt", "b.txt", "a.txt b.txt"},
                   {},
                   {"a.txt", "b.txt"},
                   {"a.txt", "b.txt"}},
        LaunchCase{"TxtCompletesAMissingName", {"readme.txt"}, {}, {"readme"}, {"readme.txt"}},
        LaunchCase{"TxtCompletesAfterALeadingDot", {".notes.txt"}, {}, {".notes"}, {".notes.txt"}},
        LaunchCase{"EmptyExtensionIsLeftAlone",
                   {"readme..txt", "readme.txt"},
                   {},
                   {"readme."},
                   {"readme."}},
        LaunchCase{
            "ExistingNameIsNotCompleted", {"readme", "readme.txt"}, {}, {"readme"}, {"readme"}},
        LaunchCase{"MissingTxtLeavesTheName", {}, {}, {"readme"}, {"readme"}},
        LaunchCase{"FlagsAnywhereAndNotepadSwitchesIgnored",
                   {"a.txt"},
                   {},
                   {"/A", "a.txt", "/a", "/W", "/w", "/P", "/p", "/.SETUP", "--new-window",
                    "--updated", "--new-window"},
                   {"a.txt"},
                   true,
                   true},
        LaunchCase{"DashZAtTheEndDropsNothingMore", {"a.txt"}, {}, {"a.txt", "-z"}, {"a.txt"}},
        LaunchCase{"DashZDropsASwitchUnread", {}, {}, {"-z", "--new-window"}, {}},
        LaunchCase{"SwitchMatchIsCaseSensitive", {}, {}, {"--NEW-WINDOW"}, {"--NEW-WINDOW"}},
        LaunchCase{"SlashZIsAFile", {}, {}, {"/z"}, {"/z"}},
        LaunchCase{"CapitalDashZIsAFile", {}, {}, {"-Z"}, {"-Z"}},
        LaunchCase{"UninstallAsSecondArgumentIsAFile",
                   {"a.txt", "--uninstall"},
                   {},
                   {"a.txt", "--uninstall"},
                   {"a.txt", "--uninstall"}},
        LaunchCase{
            "LoneRedirectSwitchIsAFile", {}, {}, {"--notepad-redirect"}, {"--notepad-redirect"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TempFolderTest, SplitAbsolutePathIsRejoined) {
    touch(root_ / "My Documents" / "plan.txt");
    // Only the first half carries the root, as when an unquoted absolute path is split at its
    // space.
    std::vector<fs::path> arguments = {root_ / "My", fs::path("Documents") / "plan.txt"};

    auto options = std::get<LaunchOptions>(parse_command_line(arguments));

    EXPECT_THAT(options.files, ElementsAre(root_ / "My Documents" / "plan.txt"));
}

TEST_F(TempFolderTest, ArgumentsKeepTheirExactFormWhenNotUnicode) {
#ifdef _WIN32
    // A lone surrogate is no valid UTF-16, so a detour through UTF-8 could not give the same name
    // back.
    fs::path name = std::wstring(L"notes\xD800");
#else
    // The byte 0xFF never occurs in UTF-8, so this name has no Unicode reading.
    fs::path name = std::string("notes\xFF");
#endif
    auto with_txt = name;
    // += appends to the name itself, where /= would add ".txt" as a further path element.
    with_txt += ".txt";
    std::ofstream(with_txt) << "x";
    if (!fs::exists(with_txt)) {
        GTEST_SKIP() << "this file system does not take names that are not Unicode";
    }
    std::vector<fs::path> arguments = {name};

    auto options = std::get<LaunchOptions>(parse_command_line(arguments));

    EXPECT_THAT(options.files, ElementsAre(with_txt));
    // Compares the stored characters one by one, not the path elements.
    EXPECT_EQ(options.files[0].native(), with_txt.native());
}

// --- Clean-up after a self-update --------------------------------------------------------------

TEST_F(TempFolderTest, RemovesTheOldCopyNextToTheExecutable) {
    touch(root_ / "tovrinnotepad.exe");
    touch(root_ / "tovrinnotepad.old");

    // The old copy's name is found by putting ".old" in place of the extension:
    // "tovrinnotepad.exe" leads to "tovrinnotepad.old".
    remove_old_executable(root_ / "tovrinnotepad.exe");

    EXPECT_FALSE(fs::exists(root_ / "tovrinnotepad.old"));
    EXPECT_TRUE(fs::exists(root_ / "tovrinnotepad.exe"));
}

TEST_F(TempFolderTest, OldCopyOfAnExecutableWithoutExtension) {
    touch(root_ / "tovrinnotepad");
    touch(root_ / "tovrinnotepad.old");

    // With no extension to replace, ".old" is added to the name.
    remove_old_executable(root_ / "tovrinnotepad");

    EXPECT_FALSE(fs::exists(root_ / "tovrinnotepad.old"));
}

TEST_F(TempFolderTest, NothingToRemoveOrNothingToTouch) {
    remove_old_executable(root_ / "missing.exe");
    // An empty path must be accepted without an exception, as must an executable that has no old
    // copy.
    remove_old_executable(fs::path());

    touch(root_ / "tool.old");
    // Here the derived name is the executable itself, which must not be deleted.
    remove_old_executable(root_ / "tool.old");
    EXPECT_TRUE(fs::exists(root_ / "tool.old"));

    // A folder that happens to have the old copy's name is left in place.
    fs::create_directories(root_ / "app.old");
    touch(root_ / "app.exe");
    remove_old_executable(root_ / "app.exe");
    EXPECT_TRUE(fs::is_directory(root_ / "app.old"));
}

} // namespace
} // namespace tovrin::launch
