#pragma once
// The window icon, drawn by the program: 256 x 256 pixels, 8-bit RGBA.

#include <cstdint>
#include <vector>

namespace tovrin {

inline constexpr int window_icon_size = 256;

std::vector<std::uint8_t> draw_window_icon();

} // namespace tovrin
