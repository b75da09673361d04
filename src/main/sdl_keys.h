#pragma once
// Translation of SDL's key events into the program's own keys and modifiers.

#include "input/input_frame.h"

#include <SDL.h>

namespace tovrin {

Key key_from_sdl(SDL_Keycode code);
Modifiers modifiers_from_sdl(Uint16 mod);

} // namespace tovrin
