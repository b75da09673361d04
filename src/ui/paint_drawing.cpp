#include "ui/paint_drawing.h"

#include "text/unicode.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace tovrin::ui {
namespace {

struct Painter {
    ImDrawList& list;
    float scale;
    float pixel_size;
    GlyphSource& glyphs;
    // The points of the wavy line being drawn, kept for the next.
    std::vector<ImVec2>& wave;

    ImVec2 pixels(editor::Vec2 point) const { return {point.x * scale, point.y * scale}; }

    void operator()(const editor::FilledRect& shape) const {
        list.AddRectFilled({shape.rect.left * scale, shape.rect.top * scale},
                           {shape.rect.right * scale, shape.rect.bottom * scale},
                           to_draw_colour(shape.colour), shape.rounding * scale);
    }
    void operator()(const editor::LineSegment& shape) const {
        list.AddLine(pixels(shape.from), pixels(shape.to), to_draw_colour(shape.colour),
                     shape.width * scale);
    }
    void operator()(const editor::WavyLine& shape) const {
        wave.clear();
        float side = -1;
        for (float x = shape.left; x < shape.right + shape.step; x += shape.step, side = -side) {
            wave.push_back(pixels({std::min(x, shape.right), shape.middle + side * shape.height}));
        }
        // Without anti-aliasing: a zigzag a pixel or two high looks the same either way, and
        // a screen of marks draws faster.
        const ImDrawListFlags flags = list.Flags;
        list.Flags &= ~ImDrawListFlags_AntiAliasedLines;
        list.AddPolyline(wave.data(), static_cast<int>(wave.size()), to_draw_colour(shape.colour),
                         ImDrawFlags_None, shape.width * scale);
        list.Flags = flags;
    }
    void operator()(const editor::FilledCircle& shape) const {
        list.AddCircleFilled(pixels(shape.centre), shape.radius * scale,
                             to_draw_colour(shape.colour));
    }
    // Glyphs sit on whole pixels, so that the cache's coverage is drawn as it was rasterised.
    // A mark takes no room: a font that gives it none draws it over the character before from
    // where that character ends; one that gives it room gets that room centred on it.
    void operator()(const editor::TextRun& run) const {
        const ImU32 colour = to_draw_colour(run.colour);
        float pen = run.origin.x * scale;
        float base_pen = pen;
        float base_advance = 0;
        const float baseline = std::round(run.origin.y * scale + glyphs.ascent(pixel_size));
        for (const char32_t c : run.text) {
            const DrawnGlyph drawn = glyphs.glyph(c, pixel_size);
            const bool mark = text::unicode::is_combining(c);
            const float at =
                mark && drawn.advance > 0 ? base_pen + (base_advance - drawn.advance) / 2 : pen;
            if (const auto& quad = drawn.quad) {
                const float x = std::round(at);
                list.PushTextureID(quad->texture);
                list.PrimReserve(6, 4);
                list.PrimRectUV({x + quad->min.x, baseline + quad->min.y},
                                {x + quad->max.x, baseline + quad->max.y}, quad->uv_min,
                                quad->uv_max, colour);
                list.PopTextureID();
            }
            if (!mark) {
                base_pen = pen;
                base_advance = drawn.advance;
                pen += drawn.advance;
            }
        }
    }
};

} // namespace

// Undoes premultiplication: a channel of 64 at alpha 128 gives 64 * 255 / 128 = 127. Zero alpha
// returns before the division, and a channel larger than its alpha is capped at 255.
ImU32 to_draw_colour(editor::Rgba colour) {
    if (colour.a == 0) {
        return IM_COL32(0, 0, 0, 0);
    }
    const auto straight = [&](std::uint8_t channel) {
        return static_cast<unsigned>(std::min(255, channel * 255 / colour.a));
    };
    return IM_COL32(straight(colour.r), straight(colour.g), straight(colour.b), colour.a);
}

void draw_paint_list(ImDrawList& draw_list, const editor::PaintList& paint, float pixels_per_point,
                     GlyphSource& glyphs) {
    std::vector<ImVec2> wave;
    const Painter painter{draw_list, pixels_per_point, paint.font_size * pixels_per_point, glyphs,
                          wave};
    for (const editor::PaintItem& item : paint.items) {
        draw_list.PushClipRect(
            {item.clip.left * pixels_per_point, item.clip.top * pixels_per_point},
            {item.clip.right * pixels_per_point, item.clip.bottom * pixels_per_point}, true);
        std::visit(painter, item.shape);
        draw_list.PopClipRect();
    }
}

} // namespace tovrin::ui
