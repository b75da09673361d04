/*
 * Maps a pointer position to a character boundary in two steps: y alone picks the row, then x
 * picks the column inside it. A row lookup that already settles on an edge of the text carries
 * that edge along, and x is then ignored.
 */
#include "editor/pointer_mapping.h"

#include <cmath>

namespace tovrin::editor {

std::optional<PointedRow> row_at_point(TextLayout& layout, std::span<const VisualRow> rows,
                                       input::Point point) {
    if (rows.empty()) {
        return std::nullopt;
    }
    const VisualRow& first = rows.front();
    if (point.y < first.top) {
        // The first row on screen may lie in the middle of a wrapped line, so its row number is
        // looked up from its start column before stepping back.
        const std::optional<RowPosition> above =
            layout.previous_row({first.line, layout.row_of(first.line, first.range.start)});
        if (!above) {
            return PointedRow{first.line, first.range, text::CharIndex()};
        }
        return PointedRow{above->line, layout.row(above->line, above->row), std::nullopt};
    }
    // With a top of 10 and a line height of 20, y = 55 gives floor(2.25) = 2, the third row.
    const auto index =
        static_cast<std::size_t>(std::floor((point.y - first.top) / layout.geometry().line_height));
    if (index >= rows.size()) {
        const VisualRow& last = rows.back();
        const bool ends_text = last.last_of_line && last.line == layout.last_line();
        return PointedRow{last.line, last.range,
                          ends_text ? std::optional(layout.text().char_count()) : std::nullopt};
    }
    return PointedRow{rows[index].line, rows[index].range, std::nullopt};
}

text::CharIndex char_at_point(TextLayout& layout, std::span<const VisualRow> rows,
                              input::Point point, float scroll_x) {
    const std::optional<PointedRow> row = row_at_point(layout, rows, point);
    if (!row) {
        return layout.text().char_count();
    }
    if (row->text_edge) {
        return *row->text_edge;
    }
    const float x = point.x - layout.geometry().text_left + scroll_x;
    return layout.line_start(row->line) + layout.column_at_x(row->line, row->range, x);
}

} // namespace tovrin::editor
