#pragma once
// Key chords of the window-wide shortcuts and how a key press matches one.

#include "input/input_frame.h"

namespace tovrin::app {

struct Chord {
    Key key = Key::Unknown;
    Modifiers modifiers;
};

// A press matches when it is of the chord's key and has every modifier the chord names; it
// may carry an extra Shift or Alt, but Ctrl counts both ways.
bool matches(Chord chord, const KeyPress& press);

} // namespace tovrin::app
