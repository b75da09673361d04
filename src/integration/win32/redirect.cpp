// The notepad.exe redirect: the Debugger value of notepad.exe's Image File Execution Options
// key, written by an elevated copy of the program.

#include "integration/win32/windows_install.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "platform/system_program.h"

namespace tovrin::integration {
namespace {

using platform::registry::Access;
using platform::registry::Root;

constexpr std::string_view notepad_options_key =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\notepad.exe";
constexpr std::string_view debugger_value = "Debugger";

// These become the exit code of the elevated process, and elevate_redirect puts the number in its
// message.
constexpr int value_not_written = 2;
constexpr int key_not_opened = 3;

} // namespace

// A missing key means that no redirect is set.
std::optional<std::string> read_redirect() {
    const auto key =
        platform::registry::open_key(Root::LocalMachine, notepad_options_key, Access::Read);
    if (!key) {
        return std::nullopt;
    }
    return key->read_string(debugger_value);
}

int set_redirect(bool on, const std::filesystem::path& target) {
    if (!on) {
        // The key is opened, not created, because without it there is nothing to remove.
        if (auto key = platform::registry::open_key(Root::LocalMachine, notepad_options_key,
                                                    Access::QueryAndSetValues)) {
            (void)key->delete_value(debugger_value);
        }
        return 0;
    }
    auto key = platform::registry::create_key(Root::LocalMachine, notepad_options_key);
    if (!key) {
        return key_not_opened;
    }
    // The quotes keep a path with spaces in one piece: C:\My Apps\a.exe is stored as "C:\My
    // Apps\a.exe" -z. Windows puts the original notepad.exe command line after this text when it
    // starts the program.
    std::string command = "\"";
    command.append(platform::path_to_text(target)).append("\" -z");
    if (!key->set_string(debugger_value, command)) {
        return value_not_written;
    }
    return 0;
}

// The argument text must match what the program's own command line accepts for the redirect role.
std::expected<void, std::string> elevate_redirect(bool on, const std::filesystem::path& program) {
    const auto code = platform::run_elevated_and_wait(program, on ? L"--notepad-redirect on"
                                                                  : L"--notepad-redirect off");
    if (!code) {
        return std::unexpected(std::string("Admin permission was not given."));
    }
    // The exit code is optional even after a successful start, and an unknown one counts as 0. A
    // non-zero result proves that the code is there, so the double dereference below is valid.
    if (code->value_or(0) != 0) {
        return std::unexpected("The change failed (code " + std::to_string(**code) + ").");
    }
    return {};
}

} // namespace tovrin::integration
