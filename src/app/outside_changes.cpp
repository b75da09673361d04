#include "app/outside_changes.h"

#include "app/app.h"

#include <algorithm>

namespace tovrin::app {

bool FocusWatch::regained(const InputFrame& input) {
    const bool lost_meanwhile = std::ranges::any_of(input.events, [](const InputEvent& event) {
        const auto* change = std::get_if<FocusChange>(&event.data);
        return change && !change->focused;
    });
    const bool now = input.focused.value_or(true);
    const bool regained = now && (!was_focused_ || lost_meanwhile);
    was_focused_ = now;
    return regained;
}

// A clean tab is reloaded at once; a tab with unsaved edits is only flagged, so that the user
// chooses between the two texts.
void App::check_outside_changes(const InputFrame& input) {
    if (!focus_watch_.regained(input)) {
        return;
    }
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const Document& doc = tabs_[i].document;
        if (!doc.path || !doc.file_time) {
            continue;
        }
        const auto time = platform::last_write_time(*doc.path);
        if (!time || *time == *doc.file_time) {
            continue;
        }
        if (doc.is_dirty()) {
            tabs_[i].changed_on_disk = true;
        } else {
            reload(i);
        }
    }
}

} // namespace tovrin::app
