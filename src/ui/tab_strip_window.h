#pragma once
// Which tabs the strip shows. Tabs share the strip's width down to a readable width; past
// that the strip scrolls, and the current tab is kept in view until the user scrolls away.

#include <cstddef>
#include <cstdint>

namespace tovrin::ui {

// Lengths in points. A readable tab shows about ten characters of its title.
inline constexpr float readable_tab_pitch = 120;
inline constexpr float widest_tab_pitch = 220;
inline constexpr float narrowest_tab_pitch = 70;
// The two scroll arrows and the button of the list of all tabs, after the tabs.
inline constexpr float overflow_button_width = 24;
inline constexpr float overflow_controls_width = 3 * overflow_button_width;

// What the strip keeps between frames.
struct TabStripScroll {
    std::size_t first = 0;
    // The current tab when the strip last brought it into view; while the user has scrolled
    // away since it became current (`free`), the strip leaves the scroll where it is.
    std::uint64_t current_tab = 0;
    bool free = false;
    friend bool operator==(const TabStripScroll&, const TabStripScroll&) = default;
};

struct TabWindow {
    float pitch = 0;
    std::size_t first = 0;
    std::size_t fitting = 1;
    bool overflow = false; // not every tab is shown: the arrows and the list are
};

// `width` is the space for tabs; `first` is where the strip was scrolled to. The current tab
// is brought into view when `follow_current` is set.
TabWindow tab_window(float width, std::size_t tabs, std::size_t current, std::size_t first,
                     bool follow_current);

// The scroll moved by `steps` tabs (negative: towards the first), within the tabs there are.
TabStripScroll scrolled(TabStripScroll scroll, const TabWindow& window, std::size_t tabs,
                        int steps);

// Whole tabs to scroll for a wheel movement: a notch is one tab, and any movement at least one.
int wheel_steps(float vertical, float horizontal);

} // namespace tovrin::ui
