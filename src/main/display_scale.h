#pragma once
// Points and the window system's units. Windows counts in pixels once the process is DPI
// aware; elsewhere SDL already counts in points.

namespace tovrin::runner {

// How many of SDL's window units make one point on the given display.
float display_scale(int display);

int scaled(int points, float scale);

} // namespace tovrin::runner
