// The window as a whole: its close step, the close the exit asks about, closing it from a
// command, and a second window.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/jobs/update_state.h"
#include "app/window/close_state.h"
#include "persist/settings_state.h"

#include <array>

namespace tovrin::app {

void App::handle_close_request(bool close_requested) {
    const bool passes = close_->run_frame_step(close_requested, tabs_, dialogs_, *env_->window,
                                               [this] { return exit_keeps_every_text(); });
    updates_->follow_restart(close_requested, passes, dialogs_.empty() && !close_->allowed());
}

bool App::exit_keeps_every_text() {
    return close_->keeps_every_text(tabs_, settings_->live.restore_session && write_session());
}

// A failure to start it goes unremarked: the user sees no window either way.
void App::start_new_window() {
    if (const auto executable = platform::executable_path()) {
        const std::array<std::string, 1> arguments = {"--new-window"};
        env_->start_program(*executable, arguments);
    }
}

void App::close_window() {
    env_->window->close();
}

} // namespace tovrin::app
