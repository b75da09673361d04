#pragma once
// RGBA pixels as a PNG file, for the icon a desktop entry shows. The image data is stored
// uncompressed (deflate's stored blocks), which every PNG reader takes and needs no library.

#include <cstdint>
#include <span>
#include <string>

namespace tovrin::integration {

// `rgba` holds width x height pixels of four bytes, row by row, not premultiplied.
std::string encode_png(std::span<const std::uint8_t> rgba, int width, int height);

} // namespace tovrin::integration
