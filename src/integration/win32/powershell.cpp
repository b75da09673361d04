// PowerShell run hidden on a worker, and the Notepad app's presence and removal through it.

#include "integration/win32/windows_install.h"
#include "platform/platform.h"
#include "platform/system_program.h"

#include <array>

namespace tovrin::integration {
namespace {

constexpr std::string_view blanks = " \t\r\n\v\f";

// For "  ab\r\n" the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1 =
// 2. Text of blanks alone returns early, since there is no position to count from.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Invalid UTF-8 in the output becomes U+FFFD.
std::string as_text(std::string_view bytes) {
    return platform::path_to_text(platform::path_from_text(bytes));
}

} // namespace

// Without a profile, the user's own startup script cannot add to the output. Non-interactive makes
// a prompt fail instead of waiting in a hidden window for an answer.
JobResult run_powershell(std::string_view script, const std::filesystem::path& powershell) {
    const std::array<std::string, 6> arguments{"-NoProfile",       "-NonInteractive",
                                               "-ExecutionPolicy", "Bypass",
                                               "-Command",         std::string(script)};
    const auto result = platform::run_hidden(powershell, arguments);
    if (!result) {
        return std::unexpected(result.error());
    }
    if (result->exit_code == 0) {
        return std::string(trimmed(as_text(result->standard_output)));
    }
    const std::string errors = as_text(result->standard_error);
    // Both views below point into the named string, which must outlive them. Trimming before the
    // cut skips leading blank lines, and trimming after it drops a CR: "\r\nAccess denied\r\nmore"
    // gives "Access denied".
    const std::string_view all = trimmed(errors);
    const std::string_view first_line = trimmed(all.substr(0, all.find('\n')));
    if (first_line.empty()) {
        return std::unexpected(std::string("PowerShell failed"));
    }
    return std::unexpected(std::string(first_line));
}

JobResult run_powershell(std::string_view script) {
    return run_powershell(script,
                          platform::system_program(L"WindowsPowerShell\\v1.0\\powershell.exe"));
}

// A run that failed counts as not found. The word is searched for, not compared, so other output
// around it does no harm.
bool notepad_app_found(const JobResult& presence) {
    return presence && presence->find("yes") != std::string::npos;
}

bool notepad_app_present() {
    return notepad_app_found(run_powershell(
        "if (Get-AppxPackage -Name Microsoft.WindowsNotepad) { 'yes' } else { 'no' }"));
}

} // namespace tovrin::integration
