#pragma once
// A font for editor tests whose widths are known: every character is `advance` wide except
// the ones listed as wide (twice as wide) and the ones listed as missing (no glyph).

#include "editor/glyph_metrics.h"

#include <set>

namespace tovrin::editor::test {

class FixedMetrics final : public GlyphMetrics {
public:
    float advance_width = 10;
    float row_height = 20;
    std::set<char32_t> wide;
    std::set<char32_t> missing;
    int advance_calls = 0;

    float advance(char32_t c, float pixel_size) override {
        ++advance_calls;
        const float scale = pixel_size / 15.0f;
        return (wide.contains(c) ? 2 * advance_width : advance_width) * scale;
    }
    float line_height(float pixel_size) override { return row_height * pixel_size / 15.0f; }
    bool has_glyph(char32_t c) override { return !missing.contains(c); }
};

} // namespace tovrin::editor::test
