#pragma once
// The app icon, drawn by the program: 256 x 256 pixels, 8-bit RGBA, not premultiplied. The
// window shows it, and so does the About block of the settings page.

#include <cstdint>
#include <vector>

namespace tovrin {

inline constexpr int app_icon_size = 256;

std::vector<std::uint8_t> draw_app_icon();

} // namespace tovrin
