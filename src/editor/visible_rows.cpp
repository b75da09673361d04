/*
 * Walks down from the document's top row, one line height at a time, until the text area is filled
 * or the rows run out. Lines below that are not asked for.
 */
#include "editor/visible_rows.h"

#include <algorithm>

namespace tovrin::editor {

std::vector<VisualRow> lay_out_visible_rows(const Document& document, TextLayout& layout) {
    const Geometry& g = layout.geometry();
    std::vector<VisualRow> rows;
    std::optional<RowPosition> at = RowPosition{document.top_line, document.top_row};
    for (float y = g.editor.top; at && y < g.text_bottom; y += g.line_height) {
        const std::span<const RowRange> line_rows = layout.rows(at->line);
        // The stored top row may lie past the line's last row: row 5 of a line with 2 rows becomes
        // row 1.
        at->row = std::min(at->row, line_rows.size() - 1);
        rows.push_back({at->line, layout.line_start(at->line), line_rows[at->row], y,
                        at->row + 1 == line_rows.size()});
        // May invalidate line_rows, so the row is copied out first.
        at = layout.next_row(*at);
    }
    return rows;
}

} // namespace tovrin::editor
