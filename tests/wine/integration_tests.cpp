// The per-user install, its removal and the notepad.exe redirect against Wine's registry.

#include "integration/install_layout.h"
#include "integration/roles.h"
#include "integration/win32/windows_install.h"
#include "platform/system_program.h"
#include "platform/win32/os_error.h"
#include "wine_test_support.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <windows.h>

namespace tovrin::integration {
namespace {

namespace fs = std::filesystem;
using platform::testing::read_bytes;
using platform::testing::write_bytes;

// Windows starts the program named in this key's Debugger value in place of notepad.exe and
// appends the original command line to it. The key is machine-wide, so the tests write it under
// HKEY_LOCAL_MACHINE.
const wchar_t* const notepad_options =
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\notepad.exe";

// The quotes keep a path with spaces in one piece: C:\a b\t.exe gives "C:\a b\t.exe" -z.
std::string debugger_for(const fs::path& exe) {
    std::string command = "\"";
    command.append(platform::path_to_text(exe)).append("\" -z");
    return command;
}

// Borrows the path conversion to get UTF-16 for the registry calls, also for key names and data
// that are no paths.
std::wstring wide(std::string_view text) {
    return platform::path_from_text(text).native();
}

// A value as the registry API hands it back: its type and data.
struct StoredValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Asks twice: the first call has no buffer and yields type and size, the second fills a buffer of
// that size. RRF_NOEXPAND leaves variables such as %SystemRoot% unexpanded, so the data can be
// compared as written. A missing key or value gives nullopt.
std::optional<StoredValue> stored(HKEY root, const std::wstring& key, const std::wstring& name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    StoredValue value{type, std::vector<BYTE>(size)};
    RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                 value.data.data(), &size);
    return value;
}

// Builds the bytes the registry should hold for a layout entry. Text counts its terminating null,
// so "ab" becomes (2 + 1) * 2 = 6 bytes; a number becomes the 4 bytes of a DWORD.
StoredValue expected_value(const RegistryValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.data)) {
        const std::wstring data = wide(*text);
        const auto* bytes = reinterpret_cast<const BYTE*>(data.c_str());
        return {REG_SZ, std::vector<BYTE>(bytes, bytes + (data.size() + 1) * sizeof(wchar_t))};
    }
    const DWORD number = std::get<std::uint32_t>(value.data);
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    return {REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(number))};
}

// The names of a key's values in the order the registry lists them.
std::vector<std::string> value_names(const std::string& key) {
    HKEY open = nullptr;
    // A key that cannot be opened looks the same as one without values: both give an empty list.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(key).c_str(), 0, KEY_READ, &open) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // Goes in as the buffer's capacity and comes back as the name's length without the null,
        // so it has to be set anew for each value.
        DWORD length = 256;
        if (RegEnumValueW(open, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        names.push_back(platform::path_to_text(std::wstring(name, length)));
    }
    RegCloseKey(open);
    return names;
}

bool key_exists(const std::string& key) {
    HKEY open = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(key).c_str(), 0, KEY_READ, &open) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(open);
    return true;
}

// The size is in bytes, and text has to bring its own terminating null if it is to be stored with
// one. RegSetKeyValueW creates the key when it is absent. A failed ASSERT_EQ leaves this helper
// but not the test that called it.
void set_raw(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
             const void* data, std::size_t size) {
    ASSERT_EQ(
        RegSetKeyValueW(root, key.c_str(), name.c_str(), type, data, static_cast<DWORD>(size)),
        ERROR_SUCCESS);
}

// Stores exactly the characters of data and adds no null, so a test can try terminated and
// unterminated text.
void set_debugger(DWORD type, const std::wstring& data) {
    set_raw(HKEY_LOCAL_MACHINE, notepad_options, L"Debugger", type, data.data(),
            data.size() * sizeof(wchar_t));
}

class Install : public ::testing::Test {
protected:
    Install()
        : local_(L"LOCALAPPDATA", (folder_ / "local").native()),
          roaming_(L"APPDATA", (folder_ / "roaming").native()) {
        set_redirect(false, {});
        write_bytes(source_, "the new program");
    }
    ~Install() override {
        // Deletes the keys that are removed whole. An entry that names a value lies in a key that
        // other programs may share, so that key must not be deleted as a tree.
        for (const RegistryRemoval& removal : uninstall_registry_removals()) {
            if (!removal.value) {
                RegDeleteTreeW(HKEY_CURRENT_USER, wide(removal.key).c_str());
            }
        }
        set_redirect(false, {});
    }

    wine_test::TempFolder folder_;
    wine_test::EnvOverride local_;
    wine_test::EnvOverride roaming_;
    // Wine's powershell.exe is a stub that exits 0 and writes nothing, so every install here
    // copies and registers the program and then reports the missing shortcut.
    void install_without_shortcut(const fs::path& running_exe) {
        ASSERT_EQ(install(location_, running_exe), JobResult(std::unexpected(missing_shortcut_text(
                                                       platform::path_to_text(location_.shortcut),
                                                       "PowerShell ended without writing it"))));
        EXPECT_FALSE(fs::exists(location_.shortcut));
    }

    // Must stay below the two overrides: members are initialized in the order of declaration, and
    // install_location() has to see the changed environment.
    InstallLocation location_ = install_location();
    fs::path source_ = folder_ / "source.exe";
};

TEST_F(Install, WritesTheWholeLayoutAndCopiesTheProgramButNoShortcutIsNoSuccess) {
    EXPECT_EQ(location_.exe,
              folder_ / "local" / "Programs" / "Tovrin Notepad" / "tovrinnotepad.exe");
    // A shortcut of an earlier install must not pass for one made now.
    fs::create_directories(location_.shortcut.parent_path());
    write_bytes(location_.shortcut, "an old shortcut");
    ASSERT_TRUE(fs::exists(location_.shortcut));
    install_without_shortcut(source_);
    EXPECT_EQ(read_bytes(location_.exe), "the new program");

    const auto layout = install_registry_layout(platform::path_to_text(location_.exe),
                                                platform::path_to_text(location_.folder), 0);
    std::map<std::string, std::vector<std::string>> written_names;
    for (const RegistryValue& value : layout) {
        const auto got = stored(HKEY_CURRENT_USER, wide(value.key), wide(value.name));
        ASSERT_TRUE(got) << value.key << " " << value.name;
        const StoredValue want = expected_value(value);
        EXPECT_EQ(got->type, want.type) << value.key << " " << value.name;
        EXPECT_EQ(got->data, want.data) << value.key << " " << value.name;
        written_names[value.key].push_back(value.name);
    }
    // Each key holds the values of the layout and no others. (Wine lists values sorted, so
    // the order written is checked on the layout itself.)
    for (auto& [key, names] : written_names) {
        auto listed = value_names(key);
        std::ranges::sort(listed);
        std::ranges::sort(names);
        EXPECT_EQ(listed, names) << key;
    }
}

TEST_F(Install, FromTheInstalledCopyCopiesNothingAndALaterInstallReplacesTheOldCopy) {
    install_without_shortcut(source_);
    write_bytes(location_.exe, "installed, running");
    install_without_shortcut(location_.exe);
    EXPECT_EQ(read_bytes(location_.exe), "installed, running");
    EXPECT_FALSE(fs::exists(location_.old_copy));

    write_bytes(location_.old_copy, "stale old copy");
    install_without_shortcut(source_);
    EXPECT_EQ(read_bytes(location_.exe), "the new program");
    EXPECT_EQ(read_bytes(location_.old_copy), "installed, running");
}

TEST_F(Install, UninstallRoleRemovesOursLeavesOthersAndTheFolderGoes) {
    const std::wstring txt_progids = L"Software\\Classes\\.txt\\OpenWithProgids";
    set_raw(HKEY_CURRENT_USER, txt_progids, L"Other.Text", REG_SZ, L"", sizeof(wchar_t));
    const std::wstring other_app = L"Software\\Other\\Capabilities";
    set_raw(HKEY_CURRENT_USER, L"Software\\RegisteredApplications", L"Other App", REG_SZ,
            other_app.c_str(), (other_app.size() + 1) * sizeof(wchar_t));
    install_without_shortcut(source_);

    EXPECT_EQ(run_uninstall_role(), 0);
    for (const RegistryRemoval& removal : uninstall_registry_removals()) {
        if (removal.value) {
            EXPECT_FALSE(stored(HKEY_CURRENT_USER, wide(removal.key), wide(*removal.value)))
                << removal.key;
        } else {
            EXPECT_FALSE(key_exists(removal.key)) << removal.key;
        }
    }
    EXPECT_TRUE(stored(HKEY_CURRENT_USER, txt_progids, L"Other.Text"));
    EXPECT_TRUE(stored(HKEY_CURRENT_USER, L"Software\\RegisteredApplications", L"Other App"));
    RegDeleteKeyValueW(HKEY_CURRENT_USER, txt_progids.c_str(), L"Other.Text");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\RegisteredApplications", L"Other App");

    // cmd.exe removes the folder once its wait is over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::exists(location_.folder) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_FALSE(fs::exists(location_.folder));
}

TEST_F(Install, RedirectRoleWritesTheDebuggerValueAndRemovesIt) {
    EXPECT_EQ(run_redirect_role(true), 0);
    EXPECT_EQ(read_redirect(), debugger_for(*platform::executable_path()));
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, notepad_options, L"Debugger")->type, DWORD{REG_SZ});

    install_without_shortcut(source_);
    EXPECT_EQ(run_redirect_role(true), 0);
    EXPECT_EQ(read_redirect(), debugger_for(location_.exe));

    EXPECT_EQ(run_redirect_role(false), 0);
    EXPECT_EQ(read_redirect(), std::nullopt);
    EXPECT_EQ(run_redirect_role(false), 0);
}

TEST_F(Install, ReadRedirectTakesEveryStringTypeAndNothingElse) {
    // Over 1500 characters and stored without a terminating null, so the reader can rely neither
    // on a short fixed buffer nor on a null at the end.
    const std::wstring long_text =
        L"\"C:\\" + std::wstring(1500, L'x') + L"\\tovrinnotepad.exe\" -z";
    // The lengths are spelled out because a string built from the bare literal would stop at its
    // first null. The 9 characters of the REG_MULTI_SZ case are one, a null, two and two nulls;
    // its parts come back joined by a line break.
    const struct {
        DWORD type;
        std::wstring data;
        std::optional<std::string> read;
    } cases[] = {
        {REG_SZ, std::wstring(L"\"C:\\a\\b.exe\" -z\0", 16), "\"C:\\a\\b.exe\" -z"},
        {REG_EXPAND_SZ, std::wstring(L"%SystemRoot%\\x.exe\0\0", 20), "%SystemRoot%\\x.exe"},
        {REG_MULTI_SZ, std::wstring(L"one\0two\0\0", 9), "one\ntwo"},
        {REG_SZ, long_text, platform::path_to_text(long_text)},
    };
    for (const auto& one : cases) {
        set_debugger(one.type, one.data);
        EXPECT_EQ(read_redirect(), one.read) << one.type;
    }
    // A number under the same name reads as no redirect.
    const DWORD number = 7;
    set_raw(HKEY_LOCAL_MACHINE, notepad_options, L"Debugger", REG_DWORD, &number, sizeof(number));
    EXPECT_EQ(read_redirect(), std::nullopt);
}

TEST(SystemProgram, IsTakenFromTheSystemFolderNotFromTheCurrentOne) {
    wine_test::TempFolder folder;
    write_bytes(folder / "cmd.exe", "planted");
    const fs::path before = fs::current_path();
    // The folder is switched back before the checks and before the scratch folder goes, since
    // Windows does not delete the current folder of a running process.
    fs::current_path(folder.path());
    const fs::path cmd = platform::system_program(L"cmd.exe");
    fs::current_path(before);
    wchar_t system_folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system_folder, MAX_PATH);
    EXPECT_EQ(cmd, fs::path(std::wstring(system_folder, length)) / L"cmd.exe");
    EXPECT_TRUE(fs::exists(platform::system_program(L"explorer.exe")));
}

TEST(PowerShell, MissingGivesTheSystemsTextAndTheAppCountsAsAbsent) {
    wine_test::TempFolder folder;
    // The second argument is the program to start. It does not exist, so the script never runs and
    // the result carries the system's error text.
    const JobResult result = run_powershell("'yes'", folder / "powershell.exe");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), platform::win32::os_message(ERROR_FILE_NOT_FOUND));
    // An error counts like the answer "no": just a successful "yes" means the app is there.
    EXPECT_FALSE(notepad_app_found(result));
    EXPECT_TRUE(notepad_app_found(JobResult("yes")));
    EXPECT_FALSE(notepad_app_found(JobResult("no")));
}

} // namespace
} // namespace tovrin::integration
