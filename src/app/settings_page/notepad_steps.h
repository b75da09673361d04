#pragma once
// The four steps of "Make it your notepad" as the integration status and the running job
// make them: their texts, their buttons and when those can be pressed.

#include "integration/integration.h"
#include "ui/settings_page.h"

#include <array>
#include <optional>
#include <string_view>

namespace tovrin::app {

struct StepsContext {
    integration::IntegrationStatus status;
    bool job_running = false;
    // The redirect and the Notepad app exist on this system.
    bool windows_steps = integration::windows_steps_available;
    // What the program can reach here: jobs run, and the default apps can be changed.
    bool jobs_available = false;
    bool default_apps_available = false;
};

std::array<ui::NotepadStep, 4> notepad_steps(const StepsContext& context);

// Where the system has no page of its own that uninstalls programs, the page offers it as a
// last row; elsewhere a note says where it is done.
std::optional<ui::NotepadStep> uninstall_step(const StepsContext& context);
std::string_view uninstall_note(const StepsContext& context);

} // namespace tovrin::app
