#pragma once
// The bar above the editor when the current tab's file changed on disk while it had unsaved
// edits: the question in one row, and what the user answered.

#include <cstdint>

namespace tovrin::ui {

enum class ReloadChoice : std::uint8_t { None, LoadNewVersion, KeepMine };

// The height of the bar in pixels, its margins included.
float reload_bar_height(float pixels_per_point);

// Draws the bar as the top panel "disk".
ReloadChoice draw_reload_bar(float pixels_per_point);

} // namespace tovrin::ui
