#pragma once
// Where the editor's drawing code gets its glyphs: a texture and the quad of each character at
// a pixel size, placed from the pen position on the baseline.

#include <imgui.h>
#include <optional>

namespace tovrin::ui {

struct GlyphQuad {
    ImTextureID texture = nullptr;
    ImVec2 min; // pixels from the pen position on the baseline; y grows downwards
    ImVec2 max;
    ImVec2 uv_min;
    ImVec2 uv_max;
};

struct DrawnGlyph {
    // Nothing for a character that leaves no ink (a space).
    std::optional<GlyphQuad> quad;
    float advance = 0; // pixels
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual DrawnGlyph glyph(char32_t c, float pixel_size) = 0;
    virtual float ascent(float pixel_size) = 0;
};

} // namespace tovrin::ui
