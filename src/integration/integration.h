#pragma once
// Making the program the user's notepad: installing it for the user, the notepad.exe redirect,
// and the Windows Notepad app. The settings page shows the status and starts the jobs; each job
// runs on a worker and ends in one text, which says what was done or what went wrong.

#include <cstdint>
#include <expected>
#include <string>

namespace tovrin::integration {

enum class NotepadAppState : std::uint8_t { Absent, Present, Checking };

struct IntegrationStatus {
    bool installed = false;
    // Installed, and the running executable is the installed copy.
    bool is_installed_copy = false;
    bool redirect_present = false;
    bool redirect_ours = false;
    NotepadAppState notepad_app = NotepadAppState::Absent;
    friend bool operator==(const IntegrationStatus&, const IntegrationStatus&) = default;
};

// What the system offers: the notepad.exe redirect and the Notepad app exist on Windows only.
inline constexpr bool windows_steps_available =
#ifdef _WIN32
    true;
#else
    false;
#endif

// The status as the install folder and the registry tell it now; `notepad_app` is left
// `Checking`: its answer comes from `notepad_app_present`, which is slow and runs on a worker.
IntegrationStatus read_integration_status();
bool notepad_app_present();

// Uninstall is a job of the settings page where no system settings page offers it (Linux).
enum class Job : std::uint8_t { Install, RedirectOn, RedirectOff, RemoveNotepadApp, Uninstall };

// A success text for the notice, or an error text for a message. Runs on a worker.
using JobResult = std::expected<std::string, std::string>;
JobResult run_job(Job job);

// Lets the user make the program the default for text files: on Windows the system's
// default-apps page opens; elsewhere the program becomes the default for text/plain. A failure
// to start anything shows nothing; an error of the second kind is a text for a message.
std::expected<void, std::string> open_default_apps();

} // namespace tovrin::integration
