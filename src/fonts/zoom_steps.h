#pragma once
// The editor's zoom: fixed percentage steps between the smallest and the largest zoom. The
// zoom itself may lie between two steps (the settings page moves it in fives).

#include <cstdint>

namespace tovrin::fonts {

inline constexpr std::uint32_t default_zoom = 100;
inline constexpr std::uint32_t smallest_zoom_step = 10;
inline constexpr std::uint32_t largest_zoom_step = 500;

// The next step above `zoom`; the largest step stays where it is.
std::uint32_t zoom_in(std::uint32_t zoom);
// The next step below `zoom`; the smallest step stays where it is.
std::uint32_t zoom_out(std::uint32_t zoom);

} // namespace tovrin::fonts
