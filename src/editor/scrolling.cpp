#include "editor/scrolling.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

RowPosition top_of(const Document& document) {
    return {document.top_line, document.top_row};
}

void set_top(Document& document, RowPosition top) {
    document.top_line = top.line;
    document.top_row = top.row;
}

} // namespace

void scroll_by_rows(Document& document, TextLayout& layout, RowDelta n) {
    if (!layout.word_wrap()) {
        // Unwrapped, a row is a line.
        const auto last = static_cast<std::int64_t>(layout.last_line().value);
        const auto top = static_cast<std::int64_t>(document.top_line.value);
        document.top_line =
            LineIndex(static_cast<std::uint64_t>(std::clamp(top + n.value, {}, last)));
        document.top_row = RowIndex(0);
        return;
    }
    RowPosition at = top_of(document);
    for (; n > RowDelta(0); n -= RowDelta(1)) {
        const auto next = layout.next_row(at);
        if (!next) {
            break;
        }
        at = *next;
    }
    for (; n < RowDelta(0); n += RowDelta(1)) {
        const auto previous = layout.previous_row(at);
        if (!previous) {
            break;
        }
        at = *previous;
    }
    set_top(document, at);
}

void clamp_top(Document& document, TextLayout& layout) {
    if (document.top_line > layout.last_line()) {
        set_top(document, {layout.last_line(), RowIndex(0)});
    }
    if (!layout.word_wrap()) {
        document.top_row = RowIndex(0);
        return;
    }
    // After a resize or an edit the top line may have fewer rows than before.
    const RowIndex rows = layout.row_count_up_to(document.top_line, document.top_row + RowDelta(1));
    if (document.top_row >= rows) {
        document.top_row = rows - RowDelta(1);
    }
}

void bring_caret_into_view(Document& document, TextLayout& layout) {
    if (!document.scroll_to_caret) {
        return;
    }
    document.scroll_to_caret = false;
    const Geometry& g = layout.geometry();
    const RowDelta visible(g.visible_rows);
    const RowPosition caret = layout.row_position(document.head);
    const RowPosition top = top_of(document);

    if (caret < top) {
        set_top(document, caret);
    } else {
        // The rows from the top down to the caret's line, counted only as far as they decide
        // whether the caret is on screen.
        RowDelta count;
        bool reached = false;
        for (LineIndex line = top.line;; line += LineDelta(1)) {
            if (line == caret.line) {
                reached = true;
                break;
            }
            // Rows past the ones that decide this are never counted, nor broken.
            const RowIndex skipped = line == top.line ? top.row : RowIndex(0);
            const RowIndex wanted = skipped + (visible + RowDelta(3) - count);
            count += layout.row_count_up_to(line, wanted) - skipped;
            if (count > visible + RowDelta(2)) {
                break;
            }
        }
        const auto rows_into_line = [&] {
            const RowDelta row = caret.row - RowIndex(0);
            return caret.line == top.line ? std::max(RowDelta(0), caret.row - top.row) : row;
        };
        if (!reached || count + rows_into_line() + RowDelta(1) > visible) {
            set_top(document, caret);
            scroll_by_rows(document, layout, RowDelta(1) - visible);
            if (!reached && g.raw_visible_rows >= 7) {
                scroll_by_rows(document, layout, RowDelta(visible.value / 2 - 1));
            }
        }
    }

    if (layout.word_wrap()) {
        document.scroll_x = 0;
        return;
    }
    const LineIndex line = caret.line;
    const float cx = layout.x_in_row(line, {CharDelta(0), layout.line_length(line)},
                                     document.head - layout.line_start(line));
    const float margin = 4 * g.space;
    const float width = g.text_width();
    if (document.scroll_x > cx) {
        document.scroll_x = std::max(0.0f, cx - 4 * margin);
    } else if (cx > document.scroll_x + width - margin) {
        document.scroll_x = cx - width + 4 * margin;
    }
}

} // namespace tovrin::editor
