#pragma once
// The blinking caret: shown for a moment after caret activity, then off and on at the system's
// rate until the system's timeout, after which it stays shown and needs no more frames.

#include <chrono>
#include <optional>

namespace tovrin::editor {

struct CaretBlinkTiming {
    std::chrono::milliseconds toggle{530};
    // Nothing: it blinks for as long as the caret stays still.
    std::optional<std::chrono::milliseconds> stop_after;
};

// Whether the caret shows `since` after the last caret activity.
bool caret_visible(bool blink, const CaretBlinkTiming& timing, std::chrono::duration<double> since);

// How long after `since` the caret next shows or hides; nothing when it never changes again.
std::optional<std::chrono::milliseconds>
next_blink_change(bool blink, const CaretBlinkTiming& timing, std::chrono::duration<double> since);

} // namespace tovrin::editor
