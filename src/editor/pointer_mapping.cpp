#include "editor/pointer_mapping.h"

#include <cmath>

namespace tovrin::editor {
namespace {

// The row is a copy: asking the layout for rows may move the ones it handed out before.
text::CharIndex at_x(TextLayout& layout, text::LineIndex line, RowRange row, float x) {
    return layout.line_start(line) + layout.column_at_x(line, row, x);
}

} // namespace

text::CharIndex char_at_point(TextLayout& layout, std::span<const VisualRow> rows,
                              input::Point point, float scroll_x) {
    if (rows.empty()) {
        return layout.text().char_count();
    }
    const Geometry& geometry = layout.geometry();
    const float x = point.x - geometry.text_left + scroll_x;
    const VisualRow& first = rows.front();
    if (point.y < first.top) {
        const std::optional<RowPosition> above =
            layout.previous_row({first.line, layout.row_of(first.line, first.range.start)});
        if (!above) {
            return text::CharIndex();
        }
        return at_x(layout, above->line, layout.row(above->line, above->row), x);
    }
    const auto index =
        static_cast<std::size_t>(std::floor((point.y - first.top) / geometry.line_height));
    if (index >= rows.size()) {
        const VisualRow& last = rows.back();
        if (last.last_of_line && last.line == layout.last_line()) {
            return layout.text().char_count();
        }
        return at_x(layout, last.line, last.range, x);
    }
    const VisualRow& row = rows[index];
    return at_x(layout, row.line, row.range, x);
}

} // namespace tovrin::editor
