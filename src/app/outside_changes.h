#pragma once
// Noticing files changed by another program: open files are looked at when the window gets
// the focus back, never on a timer.

#include "input/input_frame.h"

namespace tovrin::app {

class FocusWatch {
public:
    // Records this frame's focus (unknown counts as focused) and says whether the window has
    // the focus now after a frame without it, or after losing it among this frame's events.
    bool regained(const InputFrame& input);

private:
    bool was_focused_ = true;
};

} // namespace tovrin::app
