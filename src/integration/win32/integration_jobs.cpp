// What the settings page asks of the Windows integration, and the two windowless roles.

#include "integration/install_layout.h"
#include "integration/roles.h"
#include "integration/win32/windows_install.h"
#include "platform/platform.h"
#include "platform/system_program.h"

#include <array>
#include <system_error>

namespace tovrin::integration {
namespace {

// An empty path stands for an executable that cannot be found out.
std::filesystem::path running_exe() {
    return platform::executable_path().value_or(std::filesystem::path());
}

// The change is made by a second, elevated process of this same program, and this call blocks
// until it ends.
JobResult redirect_job(bool on) {
    if (auto changed = elevate_redirect(on, running_exe()); !changed) {
        return std::unexpected(changed.error());
    }
    return std::string(on ? "Done: notepad.exe now opens Tovrin Notepad."
                          : "Done: notepad.exe opens the Windows Notepad again.");
}

JobResult remove_notepad_app() {
    // Stop turns a failed removal into a terminating error, which gives the non-zero exit code
    // that run_powershell looks for. When no package matches, nothing is piped on and the job
    // succeeds.
    const auto removed = run_powershell(
        "Get-AppxPackage -Name Microsoft.WindowsNotepad | Remove-AppxPackage -ErrorAction Stop");
    if (!removed) {
        return std::unexpected(removed.error());
    }
    return std::string("The Windows Notepad app was removed for your user.");
}

} // namespace

IntegrationStatus read_integration_status() {
    const InstallLocation location = install_location();
    std::error_code ignored;
    IntegrationStatus status;
    status.installed = std::filesystem::exists(location.exe, ignored);
    // Another program's redirect gives present without ours.
    if (const auto redirect = read_redirect()) {
        status.redirect_present = true;
        status.redirect_ours = redirect_is_ours(*redirect);
    }
    status.is_installed_copy = status.installed && same_file(running_exe(), location.exe);
    // The real answer takes a PowerShell run, which notepad_app_present makes separately, so
    // reading the status does not wait for it.
    status.notepad_app = NotepadAppState::Checking;
    return status;
}

JobResult run_job(Job job) {
    switch (job) {
    case Job::Install:
        return install(install_location(), running_exe());
    case Job::RedirectOn:
        return redirect_job(true);
    case Job::RedirectOff:
        return redirect_job(false);
    case Job::Uninstall:
        return std::unexpected(
            std::string("Uninstall Tovrin Notepad from Windows Settings > Apps > Installed apps."));
    case Job::RemoveNotepadApp:
        break;
    }
    return remove_notepad_app();
}

std::expected<void, std::string> open_default_apps() {
    // The %20 is the space in the program's name, which a URI cannot hold as it is.
    const std::array<std::string, 1> uri{
        "ms-settings:defaultapps?registeredAppUser=Tovrin%20Notepad"};
    (void)platform::start_detached(platform::system_program(L"explorer.exe"), uri);
    return {};
}

int run_uninstall_role() {
    return uninstall(install_location()) ? 0 : 1;
}

int run_redirect_role(bool on) {
    const InstallLocation location = install_location();
    std::error_code ignored;
    // The installed copy is preferred because the redirect outlives this process, while the
    // running file may be a download that is later moved or deleted.
    return set_redirect(on, std::filesystem::exists(location.exe, ignored) ? location.exe
                                                                           : running_exe());
}

} // namespace tovrin::integration
