#pragma once
// Whether the primary button was held as the frame began, worked back from its state after
// the frame and the presses and releases in it. A drag carried over from an earlier frame goes
// on only then: a release that happened while the editor took no input (behind a dialog)
// never reached it.

#include "input/input_frame.h"

#include <variant>

namespace tovrin::editor {

inline bool primary_held_as_frame_began(const input::InputFrame& frame) {
    for (const input::InputEvent& event : frame.events) {
        if (const auto* press = std::get_if<input::PointerPress>(&event.data);
            press != nullptr && press->button == input::PointerButton::Primary) {
            return false;
        }
        if (const auto* release = std::get_if<input::PointerRelease>(&event.data);
            release != nullptr && release->button == input::PointerButton::Primary) {
            return true;
        }
    }
    return frame.pointer.primary_down;
}

} // namespace tovrin::editor
