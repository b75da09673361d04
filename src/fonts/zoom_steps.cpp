/*
 * Moves a zoom percentage to a neighbouring entry of an ascending step table; both directions
 * start from one binary search, so a zoom between two steps needs no rounding first.
 */
#include "fonts/zoom_steps.h"

#include <algorithm>
#include <array>

namespace tovrin::fonts {
namespace {

constexpr std::array<std::uint32_t, 17> steps = {10,  25,  50,  67,  75,  80,  90,  100, 110,
                                                 125, 150, 175, 200, 250, 300, 400, 500};
static_assert(steps.front() == smallest_zoom_step && steps.back() == largest_zoom_step);

// The index of the first step that is at least `zoom`, or the last step's.
std::size_t first_step_at_least(std::uint32_t zoom) {
    const auto found = std::ranges::lower_bound(steps, zoom);
    return found == steps.end() ? steps.size() - 1
                                : static_cast<std::size_t>(found - steps.begin());
}

} // namespace

std::uint32_t zoom_in(std::uint32_t zoom) {
    const std::size_t i = first_step_at_least(zoom);
    if (steps[i] != zoom) {
        // Past the table, steps[i] is 500, so max leaves a zoom of 600 where it is.
        return std::max(steps[i], zoom);
    }
    return steps[std::min(i + 1, steps.size() - 1)];
}

std::uint32_t zoom_out(std::uint32_t zoom) {
    const std::size_t i = first_step_at_least(zoom);
    if (steps[i] < zoom) {
        // Only a zoom above 500 gets here: 600 comes down to 500.
        return steps[i];
    }
    return steps[i == 0 ? 0 : i - 1];
}

} // namespace tovrin::fonts
