#pragma once
// What the editor asks of its font: advance widths, the row height and whether a character
// has a glyph. The fonts module implements it over the real font; tests use a fixed-width one.

namespace tovrin::editor {

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;

    // In the editor's pixels (points), at the given pixel size.
    virtual float advance(char32_t c, float pixel_size) = 0;
    virtual float line_height(float pixel_size) = 0;
    // Whether the editor's font family, with the fallbacks loaded so far, can draw c.
    virtual bool has_glyph(char32_t c) = 0;
};

} // namespace tovrin::editor
