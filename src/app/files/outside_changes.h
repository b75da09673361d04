#pragma once
// Noticing files changed by another program: open files are looked at when the window gets
// the focus back, never on a timer.

#include "input/input_frame.h"

#include <cstddef>
#include <vector>

namespace tovrin::doc {
class TabList;
}

namespace tovrin::app {

class FocusWatch {
public:
    // Records this frame's focus (unknown counts as focused) and says whether the window has
    // the focus now after a frame without it, or after losing it among this frame's events.
    bool regained(const input::InputFrame& input);

private:
    bool was_focused_ = true;
};

// Looks at the files of the open tabs. A tab with unsaved edits whose file changed is only
// flagged, so that the user chooses between the two texts; the clean ones whose file changed
// are returned, in tab order, to be reloaded at once.
std::vector<std::size_t> tabs_changed_on_disk(doc::TabList& tabs);

} // namespace tovrin::app
