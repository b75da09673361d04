/*
 * Turns the editor's rectangle, the font's measures and the style's switches into one frame's
 * layout. Each step uses fields set before it, so their order matters.
 */
#include "editor/geometry.h"

#include <algorithm>
#include <cmath>

namespace tovrin::editor {
namespace {

std::uint32_t decimal_digits(std::uint64_t n) {
    std::uint32_t digits = 1;
    for (; n >= 10; n /= 10) {
        ++digits;
    }
    return digits;
}

} // namespace

Geometry compute_geometry(const GeometryInput& input) {
    Geometry g;
    g.editor = input.editor;
    // At least 1, because the row count below divides by it.
    g.line_height = std::max(1.0f, std::ceil(input.line_height));
    g.space = input.space;
    if (input.line_numbers) {
        // At least three digits, so the gutter keeps its width up to 999 lines and widens at 1000.
        const auto digits = std::max<std::uint32_t>(3, decimal_digits(input.line_count.value));
        g.gutter = input.digit * static_cast<float>(digits) + 18;
    }
    g.text_left = input.editor.left + g.gutter + text_margin;
    g.text_right = input.editor.right - scrollbar_strip;
    g.text_bottom = input.word_wrap ? input.editor.bottom : input.editor.bottom - scrollbar_strip;
    g.raw_visible_rows =
        static_cast<std::int64_t>(std::floor((g.text_bottom - input.editor.top) / g.line_height));
    // The raw count drops to 0 or below when the area is shorter than a row; this one stays at 1.
    g.visible_rows = static_cast<std::uint32_t>(std::max<std::int64_t>(1, g.raw_visible_rows));
    // One space is held back from the text width; four spaces are the minimum when the panel is
    // too narrow.
    g.wrap_width = std::max(g.text_right - g.text_left - g.space, 4 * g.space);
    return g;
}

Geometry frame_geometry(const WidthCache& widths, const EditorStyle& style, Rect area,
                        text::LineIndex line_count) {
    return compute_geometry({.editor = area,
                             .line_height = widths.line_height(),
                             .space = widths.space(),
                             .digit = widths.digit_zero(),
                             .line_numbers = style.line_numbers,
                             .word_wrap = style.word_wrap,
                             .line_count = line_count});
}

} // namespace tovrin::editor
