#pragma once
// Where the parts of the editor lie this frame, in points: gutter, text area, scrollbar strips,
// the number of visible rows and the wrap width.

#include "editor/editor_style.h"
#include "editor/paint_list.h"
#include "editor/width_cache.h"
#include "text/units.h"

namespace tovrin::editor {

inline constexpr float scrollbar_strip = 12;
inline constexpr float text_margin = 10;

struct Geometry {
    Rect editor;           // the whole rectangle the editor was given
    float line_height = 0; // whole points
    float space = 0;       // width of the space character
    float gutter = 0;      // 0 without line numbers
    float text_left = 0;
    float text_right = 0;
    float text_bottom = 0;
    std::uint32_t visible_rows = 1; // at least 1
    std::int64_t raw_visible_rows = 0;
    float wrap_width = 0;

    float text_width() const { return text_right - text_left; }
    Rect text_area() const { return {text_left, editor.top, text_right, text_bottom}; }
    // What the text area's painting is clipped to: the text area with its left margin.
    Rect text_clip() const {
        return {text_left - text_margin, editor.top, text_right, text_bottom};
    }
};

struct GeometryInput {
    Rect editor;
    float line_height = 0;
    float space = 0;
    float digit = 0;
    bool line_numbers = true;
    bool word_wrap = false;
    text::LineIndex line_count;
};

Geometry compute_geometry(const GeometryInput& input);
// The geometry of one frame: the font's measures from the width cache, the switches from the
// style.
Geometry frame_geometry(const WidthCache& widths, const EditorStyle& style, Rect area,
                        text::LineIndex line_count);

} // namespace tovrin::editor
