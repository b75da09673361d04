/*
 * Changes the view's top, a line and a row within it, and asks TextLayout which rows lie around
 * it. Without word wrap a line is one row, so top_row goes to 0 and plain line arithmetic is
 * enough; with wrap the rows are walked one by one. Bringing the caret into view sets the top to
 * the caret's row and then scrolls back from there by rows.
 */
#include "editor/scrolling.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

RowPosition top_of(const doc::TabView& view) {
    return {view.top_line, view.top_row};
}

void set_top(doc::TabView& view, RowPosition top) {
    view.top_line = top.line;
    view.top_row = top.row;
}

} // namespace

void scroll_by_rows(doc::TabView& view, TextLayout& layout, text::RowDelta n) {
    if (!layout.word_wrap()) {
        // Unwrapped, a row is a line.
        const auto last = static_cast<std::int64_t>(layout.last_line().value);
        const auto top = static_cast<std::int64_t>(view.top_line.value);
        view.top_line =
            text::LineIndex(static_cast<std::uint64_t>(std::clamp(top + n.value, {}, last)));
        view.top_row = text::RowIndex(0);
        return;
    }
    RowPosition at = top_of(view);
    for (; n > text::RowDelta(0); n -= text::RowDelta(1)) {
        const auto next = layout.next_row(at);
        if (!next) {
            break;
        }
        at = *next;
    }
    for (; n < text::RowDelta(0); n += text::RowDelta(1)) {
        const auto previous = layout.previous_row(at);
        if (!previous) {
            break;
        }
        at = *previous;
    }
    set_top(view, at);
}

void clamp_top(doc::TabView& view, TextLayout& layout) {
    if (view.top_line > layout.last_line()) {
        set_top(view, {layout.last_line(), text::RowIndex(0)});
    }
    if (!layout.word_wrap()) {
        view.top_row = text::RowIndex(0);
        return;
    }
    // After a resize or an edit the top line may have fewer rows than before.
    const text::RowIndex rows =
        layout.row_count_up_to(view.top_line, view.top_row + text::RowDelta(1));
    // The count was asked for only up to top_row + 1, enough to tell whether that row exists
    // without breaking the whole line. With top_row 5 and 3 rows left, rows is 3 and the top
    // becomes row 2.
    if (view.top_row >= rows) {
        view.top_row = rows - text::RowDelta(1);
    }
}

void bring_caret_into_view(const doc::Document& document, doc::TabView& view, TextLayout& layout) {
    if (!view.take_reveal_request(document)) {
        return;
    }
    const Geometry& g = layout.geometry();
    const text::RowDelta visible(g.visible_rows);
    const RowPosition caret = layout.row_position(document.head);
    const RowPosition top = top_of(view);

    if (caret < top) {
        set_top(view, caret);
    } else {
        // The rows from the top down to the caret's line, counted only as far as they decide
        // whether the caret is on screen.
        text::RowDelta count;
        bool reached = false;
        for (text::LineIndex line = top.line;; line += text::LineDelta(1)) {
            if (line == caret.line) {
                reached = true;
                break;
            }
            // Rows past the ones that decide this are never counted, nor broken.
            const text::RowIndex skipped = line == top.line ? top.row : text::RowIndex(0);
            // Enough rows to pass the limit below and no more: with 20 visible and 15 counted, 8
            // more make 23, which exceeds 22 and ends the loop. Rows above the top are added,
            // because the layout counts from row 0 of the line.
            const text::RowIndex wanted = skipped + (visible + text::RowDelta(3) - count);
            count += layout.row_count_up_to(line, wanted) - skipped;
            if (count > visible + text::RowDelta(2)) {
                break;
            }
        }
        const auto rows_into_line = [&] {
            const text::RowDelta row = caret.row - text::RowIndex(0);
            return caret.line == top.line ? std::max(text::RowDelta(0), caret.row - top.row) : row;
        };
        // The caret's own row has to fit as well: with 20 visible, 19 rows before it leave it on
        // the last one, 20 push it off.
        if (!reached || count + rows_into_line() + text::RowDelta(1) > visible) {
            set_top(view, caret);
            // Going back visible - 1 rows from the caret puts it on the last visible row.
            scroll_by_rows(view, layout, text::RowDelta(1) - visible);
            // A caret too far down to be reached by counting goes near the middle instead: with 20
            // visible, 9 rows forward leave it 10 rows below the top.
            if (!reached && g.raw_visible_rows >= 7) {
                scroll_by_rows(view, layout, text::RowDelta(visible.value / 2 - 1));
            }
        }
    }

    if (layout.word_wrap()) {
        view.scroll_x = text::Points(0);
        return;
    }
    const text::LineIndex line = caret.line;
    const float cx = layout.x_in_row(line, {text::CharDelta(0), layout.line_length(line)},
                                     document.head - layout.line_start(line));
    const float margin = 4 * g.space;
    const float width = g.text_width();
    const float scroll_x = view.scroll_x.value;
    // Scrolling leaves four margins beside the caret, so the next small move does not scroll
    // again. With a margin of 10 and a width of 400, a caret at 500 gives scroll_x = 500 - 400 +
    // 40 = 140 and stands 360 from the left.
    if (scroll_x > cx) {
        view.scroll_x = text::Points(std::max(0.0f, cx - 4 * margin));
    } else if (cx > scroll_x + width - margin) {
        view.scroll_x = text::Points(cx - width + 4 * margin);
    }
}

} // namespace tovrin::editor
