#pragma once
// The row of tabs at the top of the window, with the button that adds a tab and the gear
// that opens the settings page. Drawn from what it is given; it returns what was clicked.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::ui {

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
    bool settings_shown = false;
    bool dark = false;
    float pixels_per_point = 1;
};

// What was clicked in this frame; a selection and a close can come together.
struct TabStripClicks {
    std::optional<std::size_t> select;
    std::optional<std::size_t> close;
    bool new_tab = false;
    bool gear = false;
};

// Which tabs a strip `width` points wide shows, and how far apart.
struct TabWindow {
    float pitch = 0;
    std::size_t first = 0;
    std::size_t fitting = 1;
};
TabWindow tab_window(float width, std::size_t tabs, std::size_t current);

// The label cut at its end, with "..." after it, until `fits` says it fits or nothing of it
// is left; a label that fits stays as it is.
std::string fitted_label(std::string label, const std::function<bool(std::string_view)>& fits);

// Draws the strip into the current window, whose content region starts at its top.
TabStripClicks draw_tab_strip(const TabStripView& view);

} // namespace tovrin::ui
