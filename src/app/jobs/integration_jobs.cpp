#include "app/jobs/integration_jobs.h"

#include "app/window/window_port.h"

#include <chrono>

namespace tovrin::app {
namespace {

constexpr auto job_poll_interval = std::chrono::milliseconds(200);
constexpr auto check_poll_interval = std::chrono::milliseconds(300);

integration::JobResult stopped_job() {
    return std::unexpected(std::string("The job stopped before it was finished."));
}

} // namespace

void IntegrationState::refresh(const std::function<integration::IntegrationStatus()>& read_status,
                               const std::function<bool()>& notepad_app_present,
                               WindowPort& window) {
    if (!read_status) {
        return;
    }
    status_ = read_status();
    status_.notepad_app = integration::NotepadAppState::Absent;
    notepad_app_check_.reset();
    if (!notepad_app_present) {
        return;
    }
    // Any failure of the check counts as no app.
    notepad_app_check_ =
        platform::start_worker<bool>(notepad_app_present, [](const std::string&) { return false; },
                                     {.wake = repaint_wake(window)});
    if (notepad_app_check_) {
        status_.notepad_app = integration::NotepadAppState::Checking;
    }
}

bool IntegrationState::start_job(const std::function<integration::JobResult(integration::Job)>& run,
                                 integration::Job job, WindowPort& window) {
    if (job_ || !run) {
        return true;
    }
    job_ = platform::start_worker<integration::JobResult>(
        [run, job] { return run(job); }, [](const std::string&) { return stopped_job(); },
        {.wake = repaint_wake(window)});
    return job_.has_value();
}

std::optional<integration::JobResult> IntegrationState::poll(WindowPort& window) {
    if (notepad_app_check_) {
        if (const std::optional<bool> present = platform::take(notepad_app_check_, false)) {
            status_.notepad_app = *present ? integration::NotepadAppState::Present
                                           : integration::NotepadAppState::Absent;
        } else {
            window.request_repaint_after(check_poll_interval);
        }
    }
    if (!job_) {
        return std::nullopt;
    }
    std::optional<integration::JobResult> result = platform::take(job_, stopped_job());
    if (!result) {
        window.request_repaint_after(job_poll_interval);
    }
    return result;
}

} // namespace tovrin::app
