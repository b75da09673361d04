#pragma once
// What the editor paints in a frame, in order, in the window's points. The window's drawing
// code turns it into draw-list shapes and glyph quads; tests read it directly.

#include "editor/editor_style.h"

#include <string>
#include <variant>
#include <vector>

namespace tovrin::editor {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool contains(Vec2 p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct FilledRect {
    Rect rect;
    Rgba colour;
    float rounding = 0;
};

struct LineSegment {
    Vec2 from;
    Vec2 to;
    float width = 1;
    Rgba colour;
};

// A line that goes up and down by `height` around `middle` every `step`, from `left` to
// `right`: the mark under a misspelled word. The drawing makes its points, so a row full of
// marks costs the paint list no allocation per word.
struct WavyLine {
    float left = 0;
    float right = 0;
    float middle = 0;
    float height = 1;
    float step = 2;
    float width = 1;
    Rgba colour;
};

struct FilledCircle {
    Vec2 centre;
    float radius = 1;
    Rgba colour;
};

// One run of text on one row, drawn in the editor font at the style's pixel size; origin is
// the top-left corner of its first character's cell.
struct TextRun {
    Vec2 origin;
    std::u32string text;
    Rgba colour;
};

using Shape = std::variant<FilledRect, LineSegment, WavyLine, FilledCircle, TextRun>;

struct PaintItem {
    Shape shape;
    Rect clip;
};

struct PaintList {
    float font_size = 15;
    std::vector<PaintItem> items;

    void add(Shape shape, Rect clip) { items.push_back({std::move(shape), clip}); }
};

} // namespace tovrin::editor
