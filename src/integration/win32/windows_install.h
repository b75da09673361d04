#pragma once
// The per-user install on Windows, its removal, the notepad.exe redirect and the PowerShell
// runner; the pieces behind integration.h, open to the tests.

#include "integration/integration.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::integration {

struct InstallLocation {
    std::filesystem::path folder;
    std::filesystem::path exe;
    std::filesystem::path old_copy;
    std::filesystem::path shortcut;
};

// LOCALAPPDATA\Programs\Tovrin Notepad (C:\ in place of LOCALAPPDATA when it is not set)
// and the Start-menu shortcut below APPDATA.
InstallLocation install_location();

// Copies the program, registers it and makes the Start-menu shortcut. The success text is
// given only once the shortcut is seen on disk; otherwise `missing_shortcut_text`.
JobResult install(const InstallLocation& location, const std::filesystem::path& running_exe);

// Why an install that copied and registered the program still failed.
std::string missing_shortcut_text(std::string_view shortcut, std::string_view reason);
std::expected<void, std::string> uninstall(const InstallLocation& location);

// The Debugger value of notepad.exe's Image File Execution Options key, when it is a string.
std::optional<std::string> read_redirect();
// Returns the exit code of the redirect role.
int set_redirect(bool on, const std::filesystem::path& target);
// Runs the redirect role of `program` elevated and waits for it.
std::expected<void, std::string> elevate_redirect(bool on, const std::filesystem::path& program);

// Runs a script with `powershell` hidden: its trimmed output, or the first line of its error
// output ("PowerShell failed" when there is none), or the system's text when it cannot start.
JobResult run_powershell(std::string_view script, const std::filesystem::path& powershell);
JobResult run_powershell(std::string_view script);

// Whether a finished presence script found the Notepad app.
bool notepad_app_found(const JobResult& presence);

} // namespace tovrin::integration
