#pragma once
// Reads each key press on a window of its own X connection, as soon as the server sends it, so
// that a key code lent for a moment still types its character (see key_press_log.h).

#include "main/sdl_input.h"

#include <SDL.h>
#include <memory>

namespace tovrin::runner {

// Starts the watch on an X11 window and lets SDL's system events through for key events only;
// nothing elsewhere (another video driver, Windows) or when the second connection fails.
std::unique_ptr<PressTexts> watch_lent_keys(SDL_Window* window);

} // namespace tovrin::runner
