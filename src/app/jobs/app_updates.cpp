// The App's updates: the check it starts, the answers its frame takes, the update bar, and
// the restart into an installed update at the exit.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/jobs/update_state.h"
#include "ipc/hand_off_server.h"
#include "persist/settings_state.h"
#include "ui/update_bar.h"

namespace tovrin::app {

void App::start_update_check(bool manual, std::chrono::seconds delay) {
    updates_->start_check(env_->check_for_update, manual, delay, *env_->window);
}

void App::poll_updates() {
    if (updates_->poll(*env_->window, settings_->live.skipped_version)) {
        settings_->live.last_update_check = env_->unix_time();
    }
}

void App::restart_into_update() {
    if (updates_->restart != Restart::Closing || !updates_->installed) {
        return;
    }
    // The server's end removes the port file, so that the new program starts its own.
    hand_off_server_.reset();
    const std::string argument = "--updated";
    env_->start_program(*updates_->installed, std::span(&argument, 1));
}

void App::draw_update_bar(float pixels_per_point) {
    const update::Info& info = *updates_->available;
    const ui::UpdateChoice choice = ui::draw_update_bar(
        {.version = info.version,
         .notes = info.notes,
         .downloading = updates_->download.has_value(),
         .message =
             updates_->message ? std::optional<std::string_view>(*updates_->message) : std::nullopt,
         .pixels_per_point = pixels_per_point});
    switch (choice) {
    case ui::UpdateChoice::NotNow:
        settings_->live.skipped_version = info.version;
        updates_->available.reset();
        return;
    case ui::UpdateChoice::UpdateAndRestart:
        updates_->start_download(env_->install_update, *env_->window);
        return;
    case ui::UpdateChoice::None:
        return;
    }
}

} // namespace tovrin::app
