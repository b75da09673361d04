/*
 * Works out which run of tabs is shown and how wide each is, and how scroll steps move that run.
 * The functions keep no state: the scroll position comes in as an argument and goes back in the
 * result. wheel_steps turns a wheel movement into signed steps, and scrolled applies them to a
 * window that tab_window computed for the same tabs.
 */
#include "ui/tab_strip_window.h"

#include <algorithm>
#include <cmath>

namespace tovrin::ui {

TabWindow tab_window(float width, std::size_t tabs, std::size_t current, std::size_t first,
                     bool follow_current) {
    const std::size_t count = std::max<std::size_t>(tabs, 1);
    // A pitch of width / tabs must fit that many tabs, whatever the rounding of the division.
    const float tolerance = 1e-3f;
    if (static_cast<float>(count) * readable_tab_pitch <= width + tolerance) {
        const float pitch = std::min(width / static_cast<float>(count), widest_tab_pitch);
        return {.pitch = pitch,
                .first = 0,
                .fitting = static_cast<std::size_t>(std::floor(width / pitch + tolerance)),
                .overflow = false};
    }
    const float room = width - overflow_controls_width;
    // Six tabs in 600 points leave a room of 528, so 4 fit at a pitch of 132. The floor of 0 keeps
    // a negative room out of the unsigned cast, and the upper bound keeps count - fitting from
    // wrapping.
    const std::size_t fitting = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(0.0f, std::floor(room / readable_tab_pitch))), 1, count);
    const float pitch =
        std::clamp(room / static_cast<float>(fitting), narrowest_tab_pitch, widest_tab_pitch);
    std::size_t shown = std::min(first, count - fitting);
    if (follow_current) {
        if (current < shown) {
            shown = current;
        } else if (current >= shown + fitting) {
            // The smallest move that makes the current tab the last one shown: with 4 fitting, tab
            // 5 gives 2.
            shown = current - fitting + 1;
        }
    }
    return {.pitch = pitch, .first = shown, .fitting = fitting, .overflow = true};
}

TabStripScroll scrolled(TabStripScroll scroll, const TabWindow& window, std::size_t tabs,
                        int steps) {
    if (steps == 0) {
        return scroll;
    }
    // Two tabs in 1000 points stop at the widest pitch and give a fitting of 4, so the plain
    // difference would wrap.
    const std::size_t last_first = tabs > window.fitting ? tabs - window.fitting : 0;
    // Starts from the tab really shown first, which may differ from scroll.first after following
    // the current tab; signed, so that steps past the first tab clamp to 0.
    const auto moved = static_cast<std::ptrdiff_t>(window.first) + steps;
    scroll.first = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(moved, 0, static_cast<std::ptrdiff_t>(last_first)));
    scroll.free = true;
    return scroll;
}

int wheel_steps(float vertical, float horizontal) {
    // Up and left go towards the first tab.
    const float amount = -(vertical + horizontal);
    if (amount == 0) {
        return 0;
    }
    const int notches = static_cast<int>(std::max(1.0f, std::round(std::abs(amount))));
    return amount > 0 ? notches : -notches;
}

} // namespace tovrin::ui
