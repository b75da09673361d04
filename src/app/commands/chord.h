#pragma once
// Key chords of the keymap, how a key press matches one, and how the menus write one.

#include "input/input_frame.h"

#include <string>

namespace tovrin::app {

struct Chord {
    input::Key key = input::Key::Unknown;
    input::Modifiers modifiers;
};

// A press matches when it is of the chord's key and has every modifier the chord names; it
// may carry an extra Shift or Alt, but Ctrl counts both ways.
bool matches(Chord chord, const input::KeyPress& press);

// "Ctrl+Shift+N", "Shift+F3", "Del": the modifiers in that order, then the key's name.
std::string chord_text(Chord chord);

} // namespace tovrin::app
