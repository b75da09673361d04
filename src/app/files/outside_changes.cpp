#include "app/files/outside_changes.h"

#include "doc/tab_list.h"
#include "platform/platform.h"

#include <algorithm>

namespace tovrin::app {

bool FocusWatch::regained(const input::InputFrame& input) {
    const bool lost_meanwhile =
        std::ranges::any_of(input.events, [](const input::InputEvent& event) {
            const auto* change = std::get_if<input::FocusChange>(&event.data);
            return change && !change->focused;
        });
    const bool now = input.focused.value_or(true);
    const bool regained = now && (!was_focused_ || lost_meanwhile);
    was_focused_ = now;
    return regained;
}

std::vector<std::size_t> tabs_changed_on_disk(doc::TabList& tabs) {
    std::vector<std::size_t> to_reload;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const doc::Document& doc = tabs[i].document;
        if (!doc.path || !doc.file_time) {
            continue;
        }
        const auto time = platform::last_write_time(*doc.path);
        if (!time || *time == *doc.file_time) {
            continue;
        }
        if (doc.is_dirty()) {
            tabs[i].changed_on_disk = true;
        } else {
            to_reload.push_back(i);
        }
    }
    return to_reload;
}

} // namespace tovrin::app
