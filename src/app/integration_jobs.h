#pragma once
// What the App holds of the program's place in the system: the status the settings page
// shows, the job the user started there (install, redirect, Notepad app removal; one at a
// time) and the check whether the Windows Notepad app is installed, each on a worker until
// its one message arrives.

#include "integration/integration.h"
#include "platform/worker.h"

#include <optional>
#include <string_view>

namespace tovrin::app {

// The title of the message that tells how a job or a step failed.
inline constexpr std::string_view integration_failure_title = "That didn't work";

struct IntegrationState {
    integration::IntegrationStatus status;
    std::optional<platform::Worker<integration::JobResult>> job;
    std::optional<platform::Worker<bool>> notepad_app_check;
};

} // namespace tovrin::app
