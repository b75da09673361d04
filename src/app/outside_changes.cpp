#include "app/outside_changes.h"

#include "app/app.h"

namespace tovrin::app {

bool FocusWatch::regained(std::optional<bool> focused) {
    const bool now = focused.value_or(true);
    const bool regained = now && !was_focused_;
    was_focused_ = now;
    return regained;
}

// A clean tab is reloaded at once; a tab with unsaved edits is only flagged, so that the user
// chooses between the two texts.
void App::check_outside_changes(std::optional<bool> focused) {
    if (!focus_watch_.regained(focused)) {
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
