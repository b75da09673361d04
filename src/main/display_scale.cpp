#include "main/display_scale.h"

#include <SDL.h>
#include <cmath>

namespace tovrin::runner {

float display_scale(int display) {
#ifdef _WIN32
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        return dpi / 96.0f;
    }
#else
    (void)display;
#endif
    return 1.0f;
}

int scaled(int points, float scale) {
    // Halves round away from zero: 101 points at 1.5 are 151.5 and become 152.
    return static_cast<int>(std::lround(points * scale));
}

} // namespace tovrin::runner
