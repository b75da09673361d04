// What the settings page asks of the integration on a freedesktop system, and the two
// windowless roles. The notepad.exe redirect and the Notepad app exist only on Windows.

#include "integration/install_layout.h"
#include "integration/posix/desktop_install.h"
#include "integration/roles.h"
#include "platform/platform.h"

#include <array>
#include <system_error>

namespace tovrin::integration {
namespace {

// The answer to each job but Install, since the others change things only Windows has.
constexpr std::string_view not_available = "Not available on this system.";
// The Windows redirect role also ends with 3 when its registry key cannot be opened or created.
constexpr int key_not_opened = 3;

// An unknown executable becomes an empty path, so callers have no error to handle here.
std::filesystem::path running_exe() {
    return platform::executable_path().value_or(std::filesystem::path());
}

// Without a line feed, find gives npos and the whole text is returned; "a\nb" gives "a".
std::string first_line(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

} // namespace

IntegrationStatus read_integration_status() {
    IntegrationStatus status;
    if (const auto location = desktop_location()) {
        std::error_code ignored;
        status.installed = std::filesystem::exists(location->exe, ignored);
        // The files are compared only once the installed one is known to exist.
        status.is_installed_copy = status.installed && same_file(running_exe(), location->exe);
    }
    status.notepad_app = NotepadAppState::Checking;
    return status;
}

bool notepad_app_present() {
    return false;
}

JobResult run_job(Job job) {
    if (job != Job::Install && job != Job::Uninstall) {
        return std::unexpected(std::string(not_available));
    }
    const auto location = desktop_location();
    if (!location) {
        return std::unexpected(location.error());
    }
    return job == Job::Install ? install(*location, running_exe()) : uninstall(*location);
}

std::expected<void, std::string> open_default_apps() {
    const std::array<std::string, 3> arguments{"default", std::string(desktop_entry_name),
                                               "text/plain"};
    const auto result = platform::run_hidden("xdg-mime", arguments);
    if (!result || result->exit_code == 0) {
        return {};
    }
    // Only a run that ended with a non-zero code gets here. The text "no such type\nmore" ends the
    // message with ": no such type"; an empty first line ends it with a plain full stop.
    const std::string reason = first_line(result->standard_error);
    return std::unexpected("xdg-mime could not make Tovrin Notepad the default for text files" +
                           (reason.empty() ? std::string(".") : ": " + reason));
}

int run_uninstall_role() {
    const auto location = desktop_location();
    if (!location) {
        return 1;
    }
    return uninstall(*location) ? 0 : 1;
}

// Turning the redirect off succeeds because there is none to remove; turning it on has no key to
// write to.
int run_redirect_role(bool on) {
    return on ? key_not_opened : 0;
}

} // namespace tovrin::integration
