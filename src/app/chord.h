#pragma once
// Key chords of the window-wide shortcuts and how a key press matches one.

#include "app/input_frame.h"

namespace tovrin::app {

struct Chord {
    Key key = Key::Unknown;
    Modifiers modifiers;
};

// Consumes a press that matches the chord and says whether there was one. A press matches
// when it has every modifier the chord names; it may carry an extra Shift or Alt, but Ctrl
// counts both ways. A press with exactly the chord's modifiers is taken first.
bool take_chord(InputFrame& input, Chord chord);

} // namespace tovrin::app
