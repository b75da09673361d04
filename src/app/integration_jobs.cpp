// The integration workers in the frame: starting them, and taking their one message.

#include "app/app.h"
#include "platform/worker.h"

#include <chrono>

namespace tovrin::app {
namespace {

constexpr auto job_poll_interval = std::chrono::milliseconds(200);
constexpr auto check_poll_interval = std::chrono::milliseconds(300);

// Stands for the result when a worker ends without sending one, so that the user still gets a
// message.
integration::JobResult stopped_job() {
    return std::unexpected(std::string("The job stopped before it was finished."));
}

} // namespace

void App::show_settings_page() {
    settings_page_ = true;
    font_choices_ = fonts::available_font_choices(env_.font_sources);
    refresh_integration_status();
}

void App::refresh_integration_status() {
    if (!env_.read_integration_status) {
        return;
    }
    integration_.status = env_.read_integration_status();
    integration_.status.notepad_app = integration::NotepadAppState::Absent;
    integration_.notepad_app_check.reset();
    if (!env_.notepad_app_present) {
        return;
    }
    // Any failure of the check counts as no app.
    integration_.notepad_app_check = platform::start_worker<bool>(
        env_.notepad_app_present, [](const std::string&) { return false; },
        {.wake = [window = env_.window] { window->request_repaint(); }});
    if (integration_.notepad_app_check) {
        integration_.status.notepad_app = integration::NotepadAppState::Checking;
    }
}

void App::start_integration_job(integration::Job job) {
    if (integration_.job || !env_.run_integration_job) {
        return;
    }
    integration_.job = platform::start_worker<integration::JobResult>(
        [run = env_.run_integration_job, job] { return run(job); },
        [](const std::string&) { return stopped_job(); },
        {.wake = [window = env_.window] { window->request_repaint(); }});
    if (!integration_.job) {
        push_dialog(MessageDialog{.title = std::string(integration_failure_title),
                                  .body = "The job couldn't be started."});
    }
}

void App::poll_integration() {
    if (integration_.notepad_app_check) {
        if (const std::optional<bool> present =
                platform::take(integration_.notepad_app_check, false)) {
            integration_.status.notepad_app = *present ? integration::NotepadAppState::Present
                                                       : integration::NotepadAppState::Absent;
        } else {
            env_.window->request_repaint_after(check_poll_interval);
        }
    }
    if (!integration_.job) {
        return;
    }
    std::optional<integration::JobResult> result = platform::take(integration_.job, stopped_job());
    if (!result) {
        env_.window->request_repaint_after(job_poll_interval);
        return;
    }
    if (*result) {
        set_notice(std::move(**result));
    } else {
        push_dialog(MessageDialog{.title = std::string(integration_failure_title),
                                  .body = result->error()});
    }
    refresh_integration_status();
}

} // namespace tovrin::app
