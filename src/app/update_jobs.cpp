// The update workers in the frame: the check and the download, started and taken in, and
// the update bar's answers.

#include "app/app.h"
#include "platform/worker.h"
#include "ui/update_bar.h"
#include "update/version.h"

#include <chrono>

namespace tovrin::app {
namespace {

constexpr auto check_poll_interval = std::chrono::milliseconds(300);
constexpr auto download_poll_interval = std::chrono::milliseconds(200);

std::string stopped_work() {
    return "The update stopped before it was finished.";
}

} // namespace

void App::start_update_check(bool manual, std::chrono::seconds delay) {
    if (updates_.check || !env_.check_for_update) {
        return;
    }
    updates_.check = platform::start_worker<CheckAnswer>(
        [check = env_.check_for_update, delay] { return check(delay); },
        [](const std::string&) { return CheckAnswer(std::unexpected(stopped_work())); },
        {.wake = [window = env_.window] { window->request_repaint(); }});
    if (!updates_.check) {
        return;
    }
    updates_.manual_check = manual;
    if (manual) {
        updates_.message = "Checking for updates...";
    }
}

void App::poll_updates() {
    if (updates_.check) {
        if (auto answer =
                platform::take(updates_.check, CheckAnswer(std::unexpected(stopped_work())))) {
            take_check_answer(std::move(*answer));
        } else {
            env_.window->request_repaint_after(check_poll_interval);
        }
    }
    if (updates_.download) {
        if (auto answer = platform::take(updates_.download,
                                         DownloadAnswer(std::unexpected(stopped_work())))) {
            take_download_answer(std::move(*answer));
        } else {
            env_.window->request_repaint_after(download_poll_interval);
        }
    }
}

void App::take_check_answer(CheckAnswer answer) {
    settings_.live.last_update_check = env_.unix_time();
    const bool manual = std::exchange(updates_.manual_check, false);
    if (!answer) {
        if (manual) {
            updates_.message = std::move(answer.error());
        }
        return;
    }
    if (update::is_newer_version(answer->version, program_version)) {
        if (manual || answer->version != settings_.live.skipped_version) {
            updates_.message.reset();
            updates_.available = std::move(*answer);
        }
    } else if (manual) {
        updates_.message = "You have the newest version (" + std::string(program_version) + ").";
    }
}

void App::take_download_answer(DownloadAnswer answer) {
    if (!answer) {
        updates_.message = std::move(answer.error());
        return;
    }
    updates_.installed = std::move(*answer);
    ask_for_restart();
}

// The close goes through the close rules like any other: unsaved work is asked about first.
void App::ask_for_restart() {
    updates_.message.reset();
    updates_.restart = Restart::Asked;
    env_.window->close();
}

// A close sequence that stops without letting the window go (Cancel, a save given up) keeps
// the window and every tab; the installed version then starts next time, or when the user
// asks for the restart again.
void App::follow_restart(bool close_requested, bool passes) {
    const bool waiting = updates_.restart == Restart::Asked || updates_.restart == Restart::Asking;
    if (waiting && passes) {
        updates_.restart = Restart::Closing;
    } else if (updates_.restart == Restart::Asked && close_requested) {
        updates_.restart = Restart::Asking;
    } else if (updates_.restart == Restart::Asking && !close_requested && dialogs_.empty() &&
               !close_.allowed()) {
        updates_.restart = Restart::None;
        updates_.message = "The update is installed. It takes effect the next time Tovrin "
                           "Notepad starts.";
    }
}

void App::restart_into_update() {
    if (updates_.restart != Restart::Closing || !updates_.installed) {
        return;
    }
    // The server's end removes the port file, so that the new program starts its own.
    hand_off_server_.reset();
    const std::string argument = "--updated";
    env_.start_program(*updates_.installed, std::span(&argument, 1));
}

// Needs updates_.available to hold a version, as it is read without a test.
void App::draw_update_bar(float pixels_per_point) {
    const update::Info& info = *updates_.available;
    const ui::UpdateChoice choice = ui::draw_update_bar(
        {.version = info.version,
         .notes = info.notes,
         .downloading = updates_.download.has_value(),
         .message =
             updates_.message ? std::optional<std::string_view>(*updates_.message) : std::nullopt,
         .pixels_per_point = pixels_per_point});
    switch (choice) {
    case ui::UpdateChoice::NotNow:
        // info refers into available, so the version is copied out before the reset.
        settings_.live.skipped_version = info.version;
        updates_.available.reset();
        return;
    case ui::UpdateChoice::UpdateAndRestart:
        start_update_download();
        return;
    case ui::UpdateChoice::None:
        return;
    }
}

void App::start_update_download() {
    if (updates_.installed) {
        ask_for_restart();
        return;
    }
    if (updates_.download || !updates_.available || !env_.install_update) {
        return;
    }
    updates_.download = platform::start_worker<DownloadAnswer>(
        [install = env_.install_update, info = *updates_.available] { return install(info); },
        [](const std::string&) { return DownloadAnswer(std::unexpected(stopped_work())); },
        {.wake = [window = env_.window] { window->request_repaint(); }});
    if (!updates_.download) {
        updates_.message = "The update couldn't be started.";
    }
}

} // namespace tovrin::app
