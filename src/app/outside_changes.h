#pragma once
// Noticing files changed by another program: open files are looked at when the window gets
// the focus back, never on a timer.

#include <optional>

namespace tovrin::app {

class FocusWatch {
public:
    // Records this frame's focus (unknown counts as focused) and says whether the window has
    // the focus now after a frame without it.
    bool regained(std::optional<bool> focused);

private:
    bool was_focused_ = true;
};

} // namespace tovrin::app
