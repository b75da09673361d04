#pragma once
// What the App holds of the program's place in the system: the status the settings page
// shows, the job the user started there (install, redirect, Notepad app removal; one at a
// time) and the check whether the Windows Notepad app is installed, each on a worker until
// its one message arrives.

#include "integration/integration.h"
#include "platform/worker.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tovrin::app {

class WindowPort;

// The title of the message that tells how a job or a step failed.
inline constexpr std::string_view integration_failure_title = "That didn't work";

class IntegrationState {
public:
    const integration::IntegrationStatus& status() const { return status_; }
    bool job_running() const { return job_.has_value(); }

    // Reads the status with `read_status`; whether the Notepad app is there comes later, from
    // a worker running `notepad_app_present`. Nothing without `read_status`.
    void refresh(const std::function<integration::IntegrationStatus()>& read_status,
                 const std::function<bool()>& notepad_app_present, WindowPort& window);
    // Starts the job on a worker unless one runs or there is nothing to run it with; false
    // only when its worker could not start.
    bool start_job(const std::function<integration::JobResult(integration::Job)>& run,
                   integration::Job job, WindowPort& window);
    // The frame's step: takes the Notepad app check's answer, and gives the job's result once
    // it is in; while either runs, the window is asked for another frame soon.
    std::optional<integration::JobResult> poll(WindowPort& window);

private:
    integration::IntegrationStatus status_;
    std::optional<platform::Worker<integration::JobResult>> job_;
    std::optional<platform::Worker<bool>> notepad_app_check_;
};

} // namespace tovrin::app
