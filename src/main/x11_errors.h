#pragma once
// Xlib's own handler of protocol errors ends the process. A protocol error only refuses one
// request (a window that went away, a property too large), so the window keeps running.

#include <SDL.h>

namespace tovrin::runner {

// Replaces the handler when the window is an X11 window; elsewhere nothing happens. Called
// once the window is open: SDL installs a handler of its own while it starts, and only swaps
// in passing ones after that, putting back whatever it found.
void survive_x_errors(SDL_Window* window);

} // namespace tovrin::runner
