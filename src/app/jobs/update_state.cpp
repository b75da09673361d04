#include "app/jobs/update_state.h"

#include "app/window/window_port.h"
#include "integration/product.h"
#include "update/version.h"

#include <utility>

namespace tovrin::app {
namespace {

constexpr auto check_poll_interval = std::chrono::milliseconds(300);
constexpr auto download_poll_interval = std::chrono::milliseconds(200);

std::string stopped_work() {
    return "The update stopped before it was finished.";
}

} // namespace

void UpdateState::start_check(
    const std::function<CheckAnswer(std::chrono::seconds)>& check_for_update, bool manual,
    std::chrono::seconds delay, WindowPort& window) {
    if (check || !check_for_update) {
        return;
    }
    check = platform::start_worker<CheckAnswer>(
        [check_for_update, delay] { return check_for_update(delay); },
        [](const std::string&) { return CheckAnswer(std::unexpected(stopped_work())); },
        {.wake = repaint_wake(window)});
    if (!check) {
        return;
    }
    manual_check = manual;
    if (manual) {
        message = "Checking for updates...";
    }
}

void UpdateState::start_download(
    const std::function<DownloadAnswer(const update::Info&)>& install_update, WindowPort& window) {
    if (installed) {
        ask_for_restart(window);
        return;
    }
    if (download || !available || !install_update) {
        return;
    }
    download = platform::start_worker<DownloadAnswer>(
        [install_update, info = *available] { return install_update(info); },
        [](const std::string&) { return DownloadAnswer(std::unexpected(stopped_work())); },
        {.wake = repaint_wake(window)});
    if (!download) {
        message = "The update couldn't be started.";
    }
}

bool UpdateState::poll(WindowPort& window, std::string_view skipped_version) {
    bool check_answered = false;
    if (check) {
        if (auto answer = platform::take(check, CheckAnswer(std::unexpected(stopped_work())))) {
            check_answered = true;
            take_check_answer(std::move(*answer), skipped_version);
        } else {
            window.request_repaint_after(check_poll_interval);
        }
    }
    if (download) {
        if (auto answer =
                platform::take(download, DownloadAnswer(std::unexpected(stopped_work())))) {
            take_download_answer(std::move(*answer), window);
        } else {
            window.request_repaint_after(download_poll_interval);
        }
    }
    return check_answered;
}

void UpdateState::take_check_answer(CheckAnswer answer, std::string_view skipped_version) {
    const bool manual = std::exchange(manual_check, false);
    if (!answer) {
        if (manual) {
            message = std::move(answer.error());
        }
        return;
    }
    if (update::is_newer_version(answer->version, integration::product_version)) {
        if (manual || answer->version != skipped_version) {
            message.reset();
            available = std::move(*answer);
        }
    } else if (manual) {
        message =
            "You have the newest version (" + std::string(integration::product_version) + ").";
    }
}

void UpdateState::take_download_answer(DownloadAnswer answer, WindowPort& window) {
    if (!answer) {
        message = std::move(answer.error());
        return;
    }
    installed = std::move(*answer);
    ask_for_restart(window);
}

// The close goes through the close rules like any other: unsaved work is asked about first.
void UpdateState::ask_for_restart(WindowPort& window) {
    message.reset();
    restart = Restart::Asked;
    window.close();
}

// A close sequence that stops without letting the window go (Cancel, a save given up) keeps
// the window and every tab; the installed version then starts next time, or when the user
// asks for the restart again.
void UpdateState::follow_restart(bool close_requested, bool passes, bool close_settled) {
    const bool waiting = restart == Restart::Asked || restart == Restart::Asking;
    if (waiting && passes) {
        restart = Restart::Closing;
    } else if (restart == Restart::Asked && close_requested) {
        restart = Restart::Asking;
    } else if (restart == Restart::Asking && !close_requested && close_settled) {
        restart = Restart::None;
        message = "The update is installed. It takes effect the next time Tovrin "
                  "Notepad starts.";
    }
}

} // namespace tovrin::app
