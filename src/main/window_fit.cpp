/*
 * Works out the first window's place and size by arithmetic alone; the caller has to apply the
 * result.
 */
#include "main/window_fit.h"

#include <algorithm>

namespace tovrin::runner {

WindowFit fit_window(int width, int height, int min_width, int min_height, ScreenRect work_area,
                     FrameSizes frame) {
    // Without a work area the sizes pass through unchanged, and placed stays false, so the zero
    // position means nothing.
    if (work_area.width <= 0 || work_area.height <= 0) {
        return {.inner = {.x = 0, .y = 0, .width = width, .height = height},
                .min_width = min_width,
                .min_height = min_height};
    }
    // At least 1, so a frame larger than the work area cannot give an empty or negative size.
    const int room_width = std::max(1, work_area.width - frame.left - frame.right);
    const int room_height = std::max(1, work_area.height - frame.top - frame.bottom);
    const int fitted_width = std::min(width, room_width);
    const int fitted_height = std::min(height, room_height);
    // With a work area 1920 wide at x = 0, side frames of 8 and a width of 800, the room is 1904
    // and x is 0 + 8 + 552 = 560.
    return {.inner = {.x = work_area.x + frame.left + (room_width - fitted_width) / 2,
                      .y = work_area.y + frame.top + (room_height - fitted_height) / 2,
                      .width = fitted_width,
                      .height = fitted_height},
            .placed = true,
            .min_width = std::min(min_width, fitted_width),
            .min_height = std::min(min_height, fitted_height)};
}

} // namespace tovrin::runner
