#pragma once
// The app icon (the window's, the settings page's, the desktop entry's), drawn by the program: 256
// x 256 pixels, 8-bit RGBA.

#include <cstdint>
#include <vector>

namespace tovrin::integration {

inline constexpr int app_icon_size = 256;

std::vector<std::uint8_t> draw_app_icon();

} // namespace tovrin::integration
