#pragma once
// Loading one glyph of a face at one size with FreeType's hinting: its advance alone, or
// its antialiased coverage image as well.

#include "fonts/font_face.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tovrin::fonts {

struct GlyphImage {
    int width = 0;
    int height = 0;
    // From the pen position right to the image's left column, and from the baseline up to
    // its top row.
    int left = 0;
    int top = 0;
    float advance = 0;
    // width x height bytes of coverage (0 to 255), top row first.
    std::vector<std::uint8_t> coverage;
};

// Nothing when the face cannot load the glyph at that size.
std::optional<float> glyph_advance(FontFace& face, unsigned glyph_index, PixelSize size);
std::optional<GlyphImage> render_glyph(FontFace& face, unsigned glyph_index, PixelSize size);

} // namespace tovrin::fonts
