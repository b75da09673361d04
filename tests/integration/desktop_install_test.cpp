#include "../support/scratch_folder.h"
#include "integration/integration.h"
#include "integration/posix/desktop_install.h"
#include "integration/roles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace tovrin::integration {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty text, so calls() is simply empty as long as no
// tool has been called.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Changes an environment variable for the object's lifetime. A variable that was not set is
// removed again at the end, not left behind with an empty value.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied at once, since the setenv below may invalidate the text that getenv returned.
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    // A copy would restore the variable as soon as it was destroyed, while the first object still
    // counts on its value.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// A scratch HOME and data folder, and stand-ins for the desktop tools first in PATH that
// write down how they were called.
class DesktopInstall : public ::testing::Test {
protected:
    DesktopInstall()
        : home_("HOME", scratch_.path() / "home"),
          data_("XDG_DATA_HOME", (scratch_.path() / "data").string()),
          path_("PATH", (scratch_.path() / "tools").string() + ":" + std::getenv("PATH")) {
        fs::create_directories(scratch_ / "tools");
        for (const char* tool : {"xdg-mime", "update-desktop-database"}) {
            const fs::path script = scratch_ / "tools" / tool;
            std::ofstream(script) << "#!/bin/sh\necho \"" << tool << " $*\" >> '"
                                  << calls_file().string() << "'\n";
            // A newly written file is not executable, and the script could not be started by its
            // name without this.
            fs::permissions(script, fs::perms::owner_all);
        }
        source_ = scratch_ / "build" / "tovrinnotepad";
        fs::create_directories(source_.parent_path());
        std::ofstream(source_) << "the program";
    }

    fs::path calls_file() const { return scratch_ / "calls.txt"; }
    std::string calls() const { return read_all(calls_file()); }
    DesktopLocation location() const { return *desktop_location(); }

    // Declared before the overrides: they are built from its path, and the folder is removed only
    // after the environment has been restored.
    test_support::ScratchFolder scratch_;
    EnvOverride home_;
    EnvOverride data_;
    EnvOverride path_;
    fs::path source_;
};

TEST_F(DesktopInstall, WritesTheProgramTheEntryAndTheIconAndUpdatesTheDatabase) {
    const DesktopLocation where = location();
    EXPECT_EQ(where.exe, scratch_ / "home" / ".local" / "bin" / "tovrinnotepad");
    EXPECT_EQ(where.desktop_entry, scratch_ / "data" / "applications" / "tovrin-notepad.desktop");

    ASSERT_EQ(install(where, source_),
              JobResult("Installed. Tovrin Notepad is in your applications menu now."));
    EXPECT_EQ(read_all(where.exe), "the program");
    EXPECT_NE(fs::status(where.exe).permissions() & fs::perms::owner_exec, fs::perms::none);
    const std::string entry = read_all(where.desktop_entry);
    EXPECT_NE(entry.find("Exec=\"" + where.exe.string() + "\" %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=text/plain;"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=tovrin-notepad\n"), std::string::npos);
    EXPECT_EQ(read_all(where.icon).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The comparison covers the whole file, so a second call or one to another tool would fail
    // here too.
    EXPECT_EQ(calls(), "update-desktop-database " + where.applications.string() + "\n");
}

// Files below the scratch folder, relative to it, in order.
std::vector<fs::path> files_below(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            found.push_back(fs::relative(entry.path(), folder));
        }
    }
    std::ranges::sort(found);
    return found;
}

// What the install adds is the list the uninstall removes, and the uninstall job removes that
// and only that: another program's files beside them stay.
TEST_F(DesktopInstall, TheUninstallJobRemovesExactlyWhatTheInstallWrote) {
    const DesktopLocation where = location();
    for (const fs::path& neighbour :
         {where.exe.parent_path() / "other-tool", where.applications / "other.desktop",
          where.icon.parent_path() / "other.png"}) {
        fs::create_directories(neighbour.parent_path());
        std::ofstream(neighbour) << "another program's";
    }
    const std::vector<fs::path> before = files_below(scratch_.path());
    ASSERT_TRUE(install(where, source_));
    std::vector<fs::path> added;
    std::ranges::set_difference(files_below(scratch_.path()), before, std::back_inserter(added));
    std::vector<fs::path> listed;
    for (const fs::path& file : installed_files(where)) {
        listed.push_back(fs::relative(file, scratch_.path()));
    }
    std::ranges::sort(listed);
    std::erase(added, fs::path("calls.txt"));
    EXPECT_EQ(added, listed);

    EXPECT_EQ(run_job(Job::Uninstall),
              JobResult("Uninstalled. Tovrin Notepad is no longer in your applications menu."));
    std::vector<fs::path> left = files_below(scratch_.path());
    std::erase(left, fs::path("calls.txt"));
    EXPECT_EQ(left, before);
    EXPECT_TRUE(run_job(Job::Uninstall)) << "what is already gone is no error";
}

TEST_F(DesktopInstall, InstallingFromTheInstalledCopyKeepsIt) {
    const DesktopLocation where = location();
    ASSERT_TRUE(install(where, source_));
    std::ofstream(where.exe) << "installed, running";
    // Source and target are the same file now. A copy that emptied the target first would destroy
    // the program; the new text above tells the kept file from a fresh copy of source_.
    ASSERT_TRUE(install(where, where.exe));
    EXPECT_EQ(read_all(where.exe), "installed, running");
}

TEST_F(DesktopInstall, UninstallRoleLeavesTheFoldersAsTheyWere) {
    // Another program's entry is there before the install, so the uninstall may take only its own
    // file from this folder.
    fs::create_directories(scratch_ / "data" / "applications");
    std::ofstream(scratch_ / "data" / "applications" / "other.desktop") << "[Desktop Entry]\n";
    ASSERT_TRUE(install(location(), source_));
    EXPECT_EQ(read_integration_status().installed, true);

    EXPECT_EQ(run_uninstall_role(), 0);
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(scratch_.path())) {
        if (entry.is_regular_file()) {
            left.push_back(fs::relative(entry.path(), scratch_.path()));
        }
    }
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<fs::path>{"build/tovrinnotepad", "calls.txt",
                                           "data/applications/other.desktop",
                                           "tools/update-desktop-database", "tools/xdg-mime"}));
    EXPECT_FALSE(read_integration_status().installed);
}

TEST_F(DesktopInstall, OpenDefaultAppsMakesItTheDefaultForPlainText) {
    EXPECT_TRUE(open_default_apps());
    EXPECT_EQ(calls(), "xdg-mime default tovrin-notepad.desktop text/plain\n");
}

TEST(DesktopEntry, QuotesThePathForExec) {
    const auto entry = desktop_entry_text("/home/a b/$x`y\"z\\w%1/tovrinnotepad");
    ASSERT_TRUE(entry);
    // In the file $, ` and " each get two backslashes, and a backslash becomes four: one level of
    // escaping is for the quoted argument, the other for the entry's own string format. % is
    // doubled because a single one starts a field code such as %F.
    EXPECT_NE(
        entry->find("\nExec=\"/home/a b/\\\\$x\\\\`y\\\\\"z\\\\\\\\w%%1/tovrinnotepad\" %F\n"),
        std::string::npos)
        << *entry;
    // A line break would end the Exec line in the middle of the path, so no entry is made.
    EXPECT_FALSE(desktop_entry_text("/home/a\nb/tovrinnotepad"));
}

TEST(WindowsSteps, AreNotAvailableHere) {
    for (const Job job : {Job::RedirectOn, Job::RedirectOff, Job::RemoveNotepadApp}) {
        EXPECT_EQ(run_job(job), JobResult(std::unexpected("Not available on this system.")));
    }
    EXPECT_EQ(run_redirect_role(true), 3);
    EXPECT_EQ(run_redirect_role(false), 0);
}

} // namespace
} // namespace tovrin::integration
