/*
 * Checks the texts and tables that make up an install on Windows, as plain data and without
 * running or writing any of them. Paths go into a shortcut script, a command line for cmd and a
 * list of registry values, and each result is compared with the expected text. The install's
 * values are also held against the uninstall's removals, so the two lists have to change together.
 */
#include "integration/install_layout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tovrin::integration {
namespace {

// In a single-quoted PowerShell string two quotes stand for one. A path that ends in a quote
// therefore shows three in a row: its own, doubled, and the closing one.
TEST(ShortcutScript, DoublesEverySingleQuoteSoEachPathStaysOneString) {
    const std::string script =
        shortcut_script("C:\\Users\\O'Brien\\Start.lnk", "C:\\O'Brien's\\t.exe", "C:\\x'");
    EXPECT_EQ(script,
              "$s=(New-Object -ComObject WScript.Shell).CreateShortcut('C:\\Users\\O''Brien\\"
              "Start.lnk');$s.TargetPath='C:\\O''Brien''s\\t.exe';$s.WorkingDirectory='C:\\x''';"
              "$s.Description='Fast, lightweight notepad';$s.Save()");
}

// Cmd drops the outermost pair of quotes after /C, so the command needs an extra pair around it.
// Three pings to the own machine take about two seconds, and & starts rmdir whatever ping
// returned.
TEST(FolderRemoval, QuotesTheFolderForCmdAndWaitsFirst) {
    EXPECT_EQ(folder_removal_arguments("C:\\Windows\\system32\\PING.EXE",
                                       "C:\\Users\\Ann Lee\\AppData\\Local\\Programs\\Tovrin "
                                       "Notepad"),
              "/C \"\"C:\\Windows\\system32\\PING.EXE\" 127.0.0.1 -n 3 > nul & rmdir /S /Q "
              "\"C:\\Users\\Ann Lee\\AppData\\Local\\Programs\\Tovrin Notepad\"\"");
}

TEST(FolderRemoval, RefusesNamesCmdWouldExpandOrSplit) {
    for (const std::string_view folder :
         {"C:\\Users\\%USERNAME%\\x", "C:\\a^b", "C:\\a\"&del x\"", "C:\\a\nb", "C:\\a\rb"}) {
        EXPECT_EQ(folder_removal_arguments("C:\\ping.exe", folder), std::nullopt) << folder;
    }
    // The path of ping goes through the same check as the folder.
    EXPECT_EQ(folder_removal_arguments("C:\\%p%\\ping.exe", "C:\\x"), std::nullopt);
    // Between quotes cmd takes &, blanks and parentheses literally, so such folders are accepted.
    EXPECT_NE(folder_removal_arguments("C:\\ping.exe", "C:\\Users\\A & B (x)!"), std::nullopt);
}

TEST(RegistryLayout, ExtensionEntriesInterleaveAndEveryKeyIsUnderHkcuSoftware) {
    const auto layout = install_registry_layout("C:\\P\\tovrinnotepad.exe", "C:\\P", 42);
    // Seven values come first, then three for each extension, then 14 more. The three for .txt are
    // therefore entries 7, 8 and 9.
    ASSERT_EQ(layout.size(), 7 + 3 * text_extensions.size() + 14);
    EXPECT_EQ(layout.front(),
              (RegistryValue{"Software\\Classes\\TovrinNotepad.Text", "", "Text Document"}));
    EXPECT_EQ(layout[2].data,
              (RegistryValue::Data{std::string("\"C:\\P\\tovrinnotepad.exe\" \"%1\"")}));
    EXPECT_EQ(layout[7],
              (RegistryValue{"Software\\Classes\\Applications\\TovrinNotepad.exe\\SupportedTypes",
                             ".txt", ""}));
    EXPECT_EQ(layout[8], (RegistryValue{"Software\\TovrinNotepad\\Capabilities\\FileAssociations",
                                        ".txt", "TovrinNotepad.Text"}));
    EXPECT_EQ(layout[9], (RegistryValue{"Software\\Classes\\.txt\\OpenWithProgids",
                                        "TovrinNotepad.Text", ""}));
    EXPECT_EQ(
        layout.back(),
        (RegistryValue{"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TovrinNotepad",
                       "EstimatedSize", std::uint32_t{42}}));
    for (const RegistryValue& value : layout) {
        EXPECT_TRUE(value.key.starts_with("Software\\")) << value.key;
    }
}

// What the uninstall takes away is what the install wrote: every key the install made below
// the program's own keys is inside a removed tree, and each shared key loses only our value.
TEST(RegistryLayout, UninstallCoversEverythingTheInstallWrote) {
    const auto removals = uninstall_registry_removals();
    for (const RegistryValue& value :
         install_registry_layout("C:\\P\\tovrinnotepad.exe", "C:\\P", 1)) {
        // A removal with a value takes only that value from its key; one without takes the key and
        // all below it. The added backslash keeps a key Foo2 from counting as part of Foo.
        const bool covered = std::ranges::any_of(removals, [&](const RegistryRemoval& removal) {
            return removal.value
                       ? removal.key == value.key && *removal.value == value.name
                       : value.key == removal.key || value.key.starts_with(removal.key + "\\");
        });
        EXPECT_TRUE(covered) << value.key << " " << value.name;
    }
}

TEST(Redirect, OursWhenItNamesTheInstalledExecutableInAnyCase) {
    EXPECT_TRUE(redirect_is_ours("\"C:\\Users\\a\\TovrinNotepad.EXE\" -z"));
    EXPECT_FALSE(redirect_is_ours("\"C:\\Program Files\\Other\\other.exe\" -z"));
    EXPECT_FALSE(redirect_is_ours(""));
}

} // namespace
} // namespace tovrin::integration
