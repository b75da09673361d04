#pragma once
// SDL's system events on X11 narrowed to key presses and releases: the watches of the runner
// that read keys see them as SDL reads them, and nothing else is queued.

namespace tovrin::runner {

void pass_x_key_events();

} // namespace tovrin::runner
