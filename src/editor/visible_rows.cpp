/*
 * Lays rows out from the view's top, one line height apart, until the text area's bottom or the
 * document's last row.
 */
#include "editor/visible_rows.h"

#include <algorithm>

namespace tovrin::editor {

std::vector<VisualRow> lay_out_visible_rows(const doc::TabView& view, TextLayout& layout) {
    const Geometry& g = layout.geometry();
    std::vector<VisualRow> rows;
    std::optional<RowPosition> at = RowPosition{view.top_line, view.top_row};
    for (float y = g.editor.top; at && y < g.text_bottom; y += g.line_height) {
        // A top row past the line's end becomes its last: row 5 of 3 gives min(5, 3 - 1) = 2.
        at->row = std::min(at->row, layout.row_count_up_to(at->line, at->row + text::RowDelta(1)) -
                                        text::RowDelta(1));
        rows.push_back({at->line, layout.line_start(at->line), layout.row(at->line, at->row), y,
                        layout.is_last_row(at->line, at->row)});
        at = layout.next_row(*at);
    }
    return rows;
}

} // namespace tovrin::editor
