#pragma once
// The row of tabs at the top of the window, with the button that adds a tab and the gear
// that opens the settings page; with more tabs than fit, the arrows that scroll it and the
// list of all tabs. Drawn from what it is given; it returns what was clicked.

#include "ui/tab_strip_window.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::ui {

// After the title of a tab that needs saving, in the list of all tabs.
inline constexpr std::string_view unsaved_mark = " \u2022";

// Lengths in points.
inline constexpr float tab_strip_height = 34;
inline constexpr float tab_strip_top_margin = 2;

struct TabStripTab {
    std::uint64_t tab_id = 0;
    std::string label;
    std::string hover_text;
    bool needs_saving = false;
};

struct TabStripView {
    std::span<const TabStripTab> tabs;
    std::size_t current = 0;
    TabStripScroll scroll;
    bool settings_shown = false;
    bool dark = false;
    float pixels_per_point = 1;
};

// What was clicked in this frame; a selection and a close can come together.
struct TabStripClicks {
    std::optional<std::size_t> select;
    std::optional<std::size_t> close;
    // A right click on a tab, and where the pointer was, in pixels.
    std::optional<std::size_t> menu;
    float menu_x = 0;
    float menu_y = 0;
    bool new_tab = false;
    bool gear = false;
    TabStripScroll scroll; // what the strip keeps for the next frame
};

// The label cut at its end, with "..." after it, until `fits` says it fits or nothing of it
// is left; a label that fits stays as it is.
std::string fitted_label(std::string label, const std::function<bool(std::string_view)>& fits);

// Draws the strip into the current window, whose content region starts at its top.
TabStripClicks draw_tab_strip(const TabStripView& view);

} // namespace tovrin::ui
