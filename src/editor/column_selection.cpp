/*
 * Turns a rectangular block into one range per line and edits all the ranges together. The
 * document holds the ranges, with the head line's in anchor and head and the others in
 * extra_ranges; the view holds the block itself, whose corners are a line and an x and so can lie
 * beyond the end of a short line. select_column goes from block to ranges, and column_block_of
 * goes back. Edits are collected against the unchanged text, one per range in line order, and then
 * handed to apply, which makes them and keeps a new block.
 */
#include "editor/column_selection.h"

#include "editor/clusters.h"
#include "text/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tovrin::editor {
namespace {

// Column positions run along a line's rows laid end to end, each row measured as it is drawn: a
// continuation row of a wrapped line goes on from the width of the rows before it. A block keeps
// one range to a line and, but for tabs on continuation rows (drawn from their row's start),
// selects the same text whether lines wrap or not.
double width_before_row(TextLayout& layout, text::LineIndex line, text::RowIndex target) {
    double width = 0;
    for (text::RowIndex k; k < target; k += text::RowDelta(1)) {
        const RowRange row = layout.row(line, k);
        width += layout.x_in_row(line, row, row.end);
    }
    return width;
}

text::Points x_of(TextLayout& layout, text::CharIndex pos) {
    const text::LineIndex line = layout.text().line_of(pos);
    const text::CharDelta column = pos - layout.line_start(line);
    const text::RowIndex target = layout.row_of(line, column);
    const RowRange row = layout.row(line, target);
    return text::Points(static_cast<float>(width_before_row(layout, line, target) +
                                           layout.x_in_row(line, row, column)));
}

// Undoes x_of by using up whole rows: with a first row 300 wide, an x of 340 falls 40 into the
// second.
text::CharIndex at_x(TextLayout& layout, text::LineIndex line, text::Points x) {
    double before = 0;
    for (text::RowIndex k;; k += text::RowDelta(1)) {
        const RowRange row = layout.row(line, k);
        const auto in_row = static_cast<float>(x.value - before);
        // The last row takes whatever x is left, which also ends the loop.
        if (layout.is_last_row(line, k)) {
            return layout.line_start(line) + layout.column_at_x(line, row, in_row);
        }
        const double width = layout.x_in_row(line, row, row.end);
        // An x equal to the width goes on to the next row, so 300 in the example means that row's
        // start.
        if (in_row < width) {
            return layout.line_start(line) + layout.column_at_x(line, row, in_row);
        }
        before += width;
    }
}

text::CharIndex line_end(TextLayout& layout, text::LineIndex line) {
    return layout.line_start(line) + layout.line_length(line);
}

// Every range of the selection in line order, and which of them is the first range.
struct Ranges {
    std::vector<doc::Selection> list;
    // Index in `list` of the range made from the document's anchor and head.
    std::size_t primary = 0;
};

// A range runs either way, as the head may lie before the anchor.
text::CharIndex start_of(doc::Selection range) {
    return std::min(range.anchor, range.head);
}
text::CharIndex end_of(doc::Selection range) {
    return std::max(range.anchor, range.head);
}

Ranges ranges_of(const doc::Document& document) {
    Ranges ranges{document.extra_ranges, 0};
    const doc::Selection primary{document.anchor, document.head};
    const auto at = std::ranges::lower_bound(ranges.list, start_of(primary), {}, start_of);
    // Taken before the insert, which invalidates `at`.
    ranges.primary = static_cast<std::size_t>(at - ranges.list.begin());
    ranges.list.insert(at, primary);
    return ranges;
}

// Applies one edit per range as one history entry, leaving a caret after each edit and the
// block's corners at the carets' rightmost x.
void apply(doc::Document& document, doc::TabView& view, TextLayout& layout,
           std::span<const doc::RangeEdit> edits, std::size_t primary) {
    // Read before the edits, because without a kept block it is derived from the ranges they
    // replace. Its line numbers are used again afterwards, so the edits must not add or remove
    // line breaks.
    const doc::ColumnBlock old_block = column_block_of(document, view, layout);
    document.replace_ranges(edits, primary);
    text::Points x = x_of(layout, document.head);
    for (const doc::Selection& caret : document.extra_ranges) {
        x = std::max(x, x_of(layout, caret.head));
    }
    // Equal x values make the new block zero wide. Carets at 40, 40 and 24 give 40, and the third
    // line is then padded when text is next typed.
    view.keep_column_block(document, {old_block.anchor_line, x, old_block.head_line, x});
    view.reveal_caret();
}

// The spaces that bring a line which ends left of the block out to its left edge.
std::string padding(TextLayout& layout, doc::Selection range, text::Points left) {
    const text::CharIndex at = end_of(range);
    const text::LineIndex line = layout.text().line_of(at);
    // Text follows the range, so the line already continues past it and needs no filling.
    if (at != line_end(layout, line)) {
        return {};
    }
    // A line ending at 60 with the block's left edge at 100 and spaces 8 wide gets 5 spaces. A
    // line that ends at or beyond the edge gives a gap of zero or less, and so none.
    const float gap = (left - x_of(layout, at)).value / layout.geometry().space;
    return std::string(static_cast<std::size_t>(std::max(0.0f, std::round(gap))), ' ');
}

text::Points left_edge(const doc::ColumnBlock& block) {
    return std::min(block.anchor_x, block.head_x);
}

// The lines of `text`, a line feed ending the last one adding none.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find('\n', from);
        // On the last line `at` is npos, and substr cuts the oversized count down to the rest of
        // the text.
        lines.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) {
            return lines;
        }
        from = at + 1;
    }
}

// `texts` must hold either one entry, repeated on every line, or exactly one per range in line
// order.
InputEffect fill_lines(doc::Document& document, doc::TabView& view, TextLayout& layout,
                       const std::vector<std::string_view>& texts) {
    const Ranges ranges = ranges_of(document);
    const text::Points left = left_edge(column_block_of(document, view, layout));
    std::vector<doc::RangeEdit> edits;
    edits.reserve(ranges.list.size());
    for (std::size_t i = 0; i < ranges.list.size(); ++i) {
        const doc::Selection range = ranges.list[i];
        const std::string_view text = texts.size() == 1 ? texts.front() : texts[i];
        // Only an empty range is padded; one that holds text is simply replaced.
        std::string inserted =
            start_of(range) == end_of(range) ? padding(layout, range, left) : std::string();
        inserted += text;
        edits.push_back({start_of(range), end_of(range), std::move(inserted)});
    }
    apply(document, view, layout, edits, ranges.primary);
    return InputEffect::TextChanged;
}

} // namespace

text::Points column_x_at(TextLayout& layout, text::LineIndex line, RowRange row, float x) {
    const text::RowIndex index = layout.row_of(line, row.start);
    x = std::max(x, 0.0f);
    // On a wrapped row an x past its end is held at the row's width, as anything more would mean a
    // place in the next row. With a row 300 wide, 350 becomes 300. The last row has no such limit,
    // so a block can reach beyond the line's text.
    if (!layout.is_last_row(line, index)) {
        x = std::min(x, layout.x_in_row(line, row, row.end));
    }
    return text::Points(static_cast<float>(width_before_row(layout, line, index) + x));
}

bool has_column_ranges(const doc::Document& document) {
    return !document.extra_ranges.empty();
}

bool column_ranges_hold_text(const doc::Document& document) {
    return document.anchor != document.head ||
           std::ranges::any_of(document.extra_ranges, [](const doc::Selection& range) {
               return range.anchor != range.head;
           });
}

void select_column(doc::Document& document, doc::TabView& view, TextLayout& layout,
                   doc::ColumnBlock block) {
    // The block is clamped first and kept in that form, so the view's corners match the lines
    // actually selected.
    block.anchor_line = std::min(block.anchor_line, layout.last_line());
    block.head_line = std::min(block.head_line, layout.last_line());
    block.anchor_x = std::max(block.anchor_x, text::Points());
    block.head_x = std::max(block.head_x, text::Points());
    const text::LineIndex top = std::min(block.anchor_line, block.head_line);
    const text::LineIndex bottom = std::max(block.anchor_line, block.head_line);
    doc::Selection primary;
    doc::ExtraRanges extra;
    // One fewer than the lines, since the head line's range goes to `primary`.
    extra.reserve(static_cast<std::size_t>((bottom - top).value));
    for (text::LineIndex line = top; line <= bottom; line += text::LineDelta(1)) {
        // Each range keeps the block's direction, with its head on the same side as the block's
        // head.
        const doc::Selection range{at_x(layout, line, block.anchor_x),
                                   at_x(layout, line, block.head_x)};
        if (line == block.head_line) {
            primary = range;
        } else {
            extra.push_back(range);
        }
    }
    document.select(primary, std::move(extra));
    document.close_history();
    // The x values are kept as given because the ranges cannot give them back: on a short line
    // they stop at its end.
    view.keep_column_block(document, block);
}

doc::ColumnBlock column_block_of(const doc::Document& document, doc::TabView& view,
                                 TextLayout& layout) {
    if (const std::optional<doc::ColumnBlock> kept = view.column_block(document)) {
        return *kept;
    }
    const text::TextBuffer& text = document.text();
    const text::LineIndex head_line = text.line_of(document.head);
    text::CharIndex anchor = document.anchor;
    if (has_column_ranges(document)) {
        const doc::Selection& first = document.extra_ranges.front();
        const doc::Selection& last = document.extra_ranges.back();
        const auto distance = [&](const doc::Selection& range) {
            return std::abs((text.line_of(range.anchor) - head_line).value);
        };
        anchor = (distance(first) >= distance(last) ? first : last).anchor;
    }
    return {text.line_of(anchor), x_of(layout, anchor), head_line, x_of(layout, document.head)};
}

// Moves the head corner by one step while the anchor corner stays, then rebuilds every range from
// the block.
InputEffect extend_column(doc::Document& document, doc::TabView& view, TextLayout& layout,
                          ColumnStep step) {
    doc::ColumnBlock block = column_block_of(document, view, layout);
    const float space = layout.geometry().space;
    switch (step) {
    case ColumnStep::Up:
        if (block.head_line > text::LineIndex()) {
            block.head_line -= text::LineDelta(1);
        }
        break;
    case ColumnStep::Down:
        if (block.head_line < layout.last_line()) {
            block.head_line += text::LineDelta(1);
        }
        break;
    case ColumnStep::Left:
    case ColumnStep::Right: {
        const text::CharIndex end = line_end(layout, block.head_line);
        const text::CharIndex at = at_x(layout, block.head_line, block.head_x);
        const text::Points end_x = x_of(layout, end);
        if (step == ColumnStep::Right) {
            // Within the text the step goes to the next caret stop on the head line. From its end
            // onward it is one space wide: with the text ending at 60 and spaces of 8, the x goes
            // to 68, then 76.
            block.head_x = at < end ? x_of(layout, next_caret_stop(document.text(), at))
                                    : std::max(block.head_x, end_x) + text::Points(space);
        } else if (block.head_x > end_x) {
            // The way back stops at the text's end, so 64 becomes 60 rather than 56; from there
            // on, steps follow the characters.
            block.head_x = std::max(end_x, block.head_x - text::Points(space));
        } else {
            const text::CharIndex start = layout.line_start(block.head_line);
            block.head_x = at > start ? x_of(layout, previous_caret_stop(document.text(), at))
                                      : text::Points();
        }
        break;
    }
    }
    select_column(document, view, layout, block);
    view.reveal_caret();
    return InputEffect::CaretMoved;
}

std::string column_text(const doc::Document& document) {
    std::string text;
    const Ranges ranges = ranges_of(document);
    for (std::size_t i = 0; i < ranges.list.size(); ++i) {
        // Feeds go between ranges only, so three ranges give two, and an empty range still leaves
        // its empty line.
        if (i > 0) {
            text += '\n';
        }
        text += document.text().slice(start_of(ranges.list[i]), end_of(ranges.list[i]));
    }
    return text;
}

InputEffect type_into_columns(doc::Document& document, doc::TabView& view, TextLayout& layout,
                              std::string_view text) {
    // Returning here keeps empty input from replacing selected text with nothing.
    if (text.empty()) {
        return InputEffect::None;
    }
    return fill_lines(document, view, layout, {text});
}

InputEffect paste_into_columns(doc::Document& document, doc::TabView& view, TextLayout& layout,
                               std::string_view text) {
    std::string pasted(text);
    // Leaves line feeds as the only breaks, so CR LF text splits into lines without stray
    // characters.
    std::erase(pasted, '\r');
    const std::vector<std::string_view> lines = lines_of(pasted);
    // With three ranges, one pasted line goes into each and three lines are dealt out in order.
    // Two or four lines fit neither way and replace the head line's range alone, as ordinary text
    // with its breaks.
    if (lines.size() == 1 || lines.size() == document.extra_ranges.size() + 1) {
        return fill_lines(document, view, layout, lines);
    }
    const text::CharIndex start = std::min(document.anchor, document.head);
    const text::CharIndex end = std::max(document.anchor, document.head);
    // Takes the text as it was passed in, before the carriage returns were dropped.
    document.replace(start, end, text, doc::EditKind::Other);
    document.close_history();
    return InputEffect::TextChanged;
}

InputEffect delete_in_columns(doc::Document& document, doc::TabView& view, TextLayout& layout,
                              bool forward) {
    const Ranges ranges = ranges_of(document);
    // Decided for the block as a whole: once one range holds text, the empty ones delete nothing.
    const bool selected = column_ranges_hold_text(document);
    const text::Points left = left_edge(column_block_of(document, view, layout));
    const text::TextBuffer& text = document.text();
    std::vector<doc::RangeEdit> edits;
    edits.reserve(ranges.list.size());
    bool changes = false;
    for (const doc::Selection& range : ranges.list) {
        text::CharIndex start = start_of(range);
        text::CharIndex end = end_of(range);
        const text::LineIndex line = text.line_of(start);
        // No padding needed means the line reaches the left edge. On a shorter line the caret sits
        // at the line's end, left of the block, and deleting there would eat text outside it.
        const bool reaches_block = padding(layout, range, left).empty();
        if (!selected && reaches_block) {
            // The line's bounds are checked in both directions, so a line break is never deleted
            // and lines do not join.
            if (forward && end < line_end(layout, line)) {
                // Forward takes a character with its marks, while backward takes one character, so
                // a mark can go without its letter.
                end = next_caret_stop(text, end);
            } else if (!forward && start > layout.line_start(line)) {
                start -= text::CharDelta(1);
            }
        }
        changes = changes || start != end;
        // Ranges with nothing to delete are pushed too, which keeps ranges.primary a valid index
        // into the edits.
        edits.push_back({start, end, {}});
    }
    // When no range deletes anything, apply is skipped and the kept block stays as it was.
    if (changes) {
        apply(document, view, layout, edits, ranges.primary);
    }
    return InputEffect::TextChanged;
}

} // namespace tovrin::editor
