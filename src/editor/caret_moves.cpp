/*
 * Computes caret targets from the layout's rows and applies them to the document. The target
 * functions leave the head alone; move_caret sets it, and its `vertical` flag decides whether the
 * x kept by caret_rows_away outlives the move. Row columns count from the line's start, so
 * line_start is added to get a text position.
 */
#include "editor/caret_moves.h"

#include "editor/clusters.h"
#include "editor/doc_spans.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace tovrin::editor {

void move_caret(doc::Document& document, doc::TabView& view, text::CharIndex head, bool extend,
                bool vertical) {
    document.head = head;
    if (!extend) {
        document.anchor = head;
    }
    if (!vertical) {
        view.forget_x();
    }
    view.reveal_caret();
    document.close_history();
}

text::CharIndex caret_rows_away(const doc::Document& document, doc::TabView& view,
                                TextLayout& layout, text::RowDelta rows) {
    RowPosition at = layout.row_position(document.head);
    std::optional<text::Points> x = view.preferred_x(document);
    if (!x) {
        const RowRange row = layout.row(at.line, at.row);
        x = text::Points(layout.x_in_row(at.line, row, document.head - layout.line_start(at.line)));
        // Kept so that a run of vertical moves through short rows returns to the first column.
        view.keep_x(document, *x);
    }
    const bool down = rows > text::RowDelta(0);
    for (std::int64_t step = 0; step < std::abs(rows.value); ++step) {
        const std::optional<RowPosition> next =
            down ? layout.next_row(at) : layout.previous_row(at);
        // Running out of rows partway drops the remembered x: ten rows down from the second-last
        // row gives the end of the text.
        if (!next) {
            return down ? layout.text().char_count() : text::CharIndex();
        }
        at = *next;
    }
    const RowRange row = layout.row(at.line, at.row);
    const bool last_of_line = layout.is_last_row(at.line, at.row);
    text::CharDelta column = layout.column_at_x(at.line, row, x->value);
    // The end of a wrapped row is the same position as the start of the next, so the caret steps
    // back one character to stay on this row. An empty row has none to step over.
    if (column == row.end && !last_of_line && row.start != row.end) {
        column -= text::CharDelta(1);
    }
    return layout.line_start(at.line) + column;
}

text::CharIndex row_home(const doc::Document& document, TextLayout& layout) {
    const RowPosition at = layout.row_position(document.head);
    const text::CharIndex line_start = layout.line_start(at.line);
    if (at.row > text::RowIndex(0)) {
        return line_start + layout.row(at.line, at.row).start;
    }
    const text::CharIndex first_non_blank =
        line_start + blanks_after(layout.text(), line_start, document.line_end(at.line));
    return document.head == first_non_blank ? line_start : first_non_blank;
}

text::CharIndex row_end(const doc::Document& document, TextLayout& layout) {
    const RowPosition at = layout.row_position(document.head);
    const RowRange row = layout.row(at.line, at.row);
    const text::CharIndex line_start = layout.line_start(at.line);
    if (layout.is_last_row(at.line, at.row)) {
        return line_start + layout.line_length(at.line);
    }
    // The max keeps an empty row from yielding a position before its start, and cluster_start
    // keeps the caret from landing between a character and its marks.
    return cluster_start(layout.text(),
                         line_start + std::max(row.start, row.end - text::CharDelta(1)));
}

} // namespace tovrin::editor
