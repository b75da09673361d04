/*
 * Answers where rows and characters lie by filling two caches from EditorState as far as a
 * question needs: the rows of wrapped lines, and x positions at evenly spaced columns of unwrapped
 * ones. Both must match the document's revision before they are read, so rows_for and
 * checkpoints_until call follow_document first, and the row and x queries go through those two.
 * Wrapped text is measured from the start of each row and bypasses the x positions; unwrapped text
 * is one row per line and never breaks rows.
 */
#include "editor/text_layout.h"

#include "editor/ascii_widths.h"
#include "editor/char_scan.h"
#include "text/unicode.h"

#include <algorithm>
#include <limits>

namespace tovrin::editor {
namespace {

// A wrapped line is broken at least this many characters further whenever it is broken on
// demand: the view's rows and a few screens beyond, so scrolling on needs no break each row.
constexpr std::int64_t break_margin = 16384;

} // namespace

TextLayout::TextLayout(const doc::Document& document, const EditorStyle& style,
                       const Geometry& geometry, EditorState& state)
    : document_(document), style_(style), geometry_(geometry), widths_(state.widths),
      wrap_(state.wrap), checkpoints_(state.checkpoints) {}

text::LineIndex TextLayout::last_line() const {
    return text().line_count() - text::LineDelta(1);
}

// Each line has one slot, its number modulo the slot count, and replaces whatever line held it.
// The revision is part of the match, so an edit makes old entries stale without any clearing.
text::CharIndex TextLayout::line_start(text::LineIndex line) const {
    LineStart& held = line_starts_[line.value % line_starts_.size()];
    if (held.revision != document_.revision() || held.line != line) {
        held = {line, text().line_start(line), document_.revision()};
    }
    return held.start;
}

text::CharDelta TextLayout::line_length(text::LineIndex line) const {
    const text::CharIndex start = line_start(line);
    // The last line has no line break to take off. For the others, a start at 10 and the next at
    // 16 make 5 characters.
    if (line >= last_line()) {
        return text().char_count() - start;
    }
    return line_start(line + text::LineDelta(1)) - start - text::CharDelta(1);
}

void TextLayout::follow_document() {
    const std::uint64_t revision = document_.revision();
    if (revision_ == revision) {
        return;
    }
    revision_ = revision;
    const WrapKey wrap_key{document_.doc_id(), revision, geometry_.wrap_width, style_.font_size,
                           style_.tab_width};
    const CheckpointKey checkpoint_key{document_.doc_id(), style_.font_size, style_.tab_width};
    const std::optional<doc::TextChange>& change = document_.last_change();
    // An edit can be carried over only when the last change is the one that led to this revision;
    // after a larger jump the caches just get the new keys. Revision 0 has no predecessor, and
    // revision - 1 would wrap round.
    if (!change || change->revision != revision || revision == 0) {
        checkpoints_.use(checkpoint_key, revision);
        if (style_.word_wrap) {
            wrap_.use_key(wrap_key);
        }
        return;
    }
    const text::LineIndex line = text().line_of(change->pos);
    const text::CharDelta column = change->pos - line_start(line);
    // Without line breaks added or removed, the lines after the edit keep their numbers.
    const bool within_line =
        change->removed_lines == text::LineDelta(0) && change->inserted_lines == text::LineDelta(0);
    checkpoints_.follow_edit(checkpoint_key, revision - 1, revision, line, column, within_line);
    if (!style_.word_wrap) {
        return;
    }
    if (LineRows* rows = wrap_.follow_edit(wrap_key, revision - 1, line, within_line)) {
        rows->follow_edit({column, change->removed, change->inserted});
    }
}

const LineRows& TextLayout::rows_for(text::LineIndex line, const BreakGoal& goal) {
    follow_document();
    LineRows& rows = wrap_.line(line);
    // The same goal that break_further tests, checked here so that rows already broken far enough
    // cost nothing. The margin is added only once a break is needed.
    const bool reached = rows.known().size() >= goal.rows && rows.frontier() > goal.column;
    if (!rows.complete() && !reached) {
        BreakGoal further = goal;
        further.chars = std::max(goal.chars, break_margin);
        wrap_.count_chars_read(break_further(text(), line_start(line), line_length(line), rows,
                                             further, {geometry_.wrap_width, style_.tab_width},
                                             widths_));
    }
    return rows;
}

RowRange TextLayout::row(text::LineIndex line, text::RowIndex index) {
    if (!style_.word_wrap) {
        return {text::CharDelta(0), line_length(line)};
    }
    const std::size_t i = index.value;
    const std::span<const RowRange> known = rows_for(line, {.rows = i + 1}).known();
    // An index past the end of the line falls back to its last row.
    return known[std::min(i, known.size() - 1)];
}

bool TextLayout::is_last_row(text::LineIndex line, text::RowIndex index) {
    if (!style_.word_wrap) {
        return true;
    }
    // Asks for one row beyond the one in question: row 0 is the last only if the line was broken
    // to its end and no second row turned up.
    const std::size_t i = index.value;
    const LineRows& rows = rows_for(line, {.rows = i + 2});
    return rows.complete() && i + 1 >= rows.known().size();
}

// No line reaches this limit, so the line is broken to its very end, which is costly for a long
// one. Where a bound is enough, row_count_up_to reads less.
text::RowIndex TextLayout::row_count(text::LineIndex line) {
    return row_count_up_to(line, text::RowIndex(std::numeric_limits<std::size_t>::max()));
}

text::RowIndex TextLayout::row_count_up_to(text::LineIndex line, text::RowIndex limit) {
    if (!style_.word_wrap) {
        return text::RowIndex(1);
    }
    const std::size_t known = rows_for(line, {.rows = limit.value}).known().size();
    return std::min(text::RowIndex(known), limit);
}

text::RowIndex TextLayout::row_of(text::LineIndex line, text::CharDelta column) {
    if (!style_.word_wrap) {
        return text::RowIndex(0);
    }
    const std::span<const RowRange> all = rows_for(line, {.column = column}).known();
    // Finds the first row that starts after the column; the one before it holds the column. With
    // rows [0, 10) and [10, 18), column 10 gives row 1.
    const auto after = std::ranges::upper_bound(all, column, {}, &RowRange::start);
    if (after != all.begin() && column < (after - 1)->end) {
        return text::RowIndex(static_cast<std::uint64_t>(after - all.begin()) - 1);
    }
    // The end of the line lies in no half-open row, like column 18 in the rows above, and counts
    // as part of the last one.
    return text::RowIndex(all.size() - 1);
}

RowPosition TextLayout::row_position(text::CharIndex pos) {
    const text::LineIndex line = text().line_of(pos);
    return {line, row_of(line, pos - line_start(line))};
}

// Works through the wrapped lines not yet broken to their end, spending roughly `chars`
// characters, and returns whether any such line is left. A caller can so spread the work over
// several calls.
bool TextLayout::break_incomplete_rows(std::int64_t chars) {
    if (!style_.word_wrap) {
        return false;
    }
    follow_document();
    while (chars > 0) {
        const std::optional<text::LineIndex> line = wrap_.incomplete_line();
        if (!line) {
            return false;
        }
        const std::int64_t read =
            break_further(text(), line_start(*line), line_length(*line), *wrap_.find(*line),
                          {.chars = chars}, {geometry_.wrap_width, style_.tab_width}, widths_);
        wrap_.count_chars_read(read);
        // Each pass uses up at least 1, so the loop ends even when passes read nothing.
        chars -= std::max<std::int64_t>(read, 1);
    }
    return wrap_.incomplete_line().has_value();
}

float TextLayout::char_width(char32_t c, double x) {
    return widths_.char_width(c, style_.tab_width, x);
}

// Extends the line's stored x positions until they reach `x` or the last full block before
// `column`, whichever comes first. Entry i is the x at column spacing * (i + 1); column 0 is not
// stored, its x being 0. Entries are only appended, so a later call goes on from the last one.
XCheckpoints::Line& TextLayout::checkpoints_until(text::LineIndex line, text::CharDelta column,
                                                  double x) {
    follow_document();
    XCheckpoints::Line& held = checkpoints_.line(line);
    const text::CharDelta spacing = XCheckpoints::spacing;
    const auto count = static_cast<std::int64_t>(held.xs.size());
    const text::CharDelta target = std::min(column, line_length(line));
    text::CharDelta at(spacing.value * count);
    double cx = held.xs.empty() ? 0 : held.xs.back();
    // Only full blocks are stored, so there is nothing to add when the next one would pass the
    // target.
    if (at + spacing > target || cx >= x) {
        return held;
    }
    const text::CharIndex start = line_start(line);
    if (const auto unit = widths_.exact_ascii_unit()) {
        // Whole blocks of printable ASCII are summed apart, on several threads; a block that
        // holds anything else is walked in order from the x before it. Batches of blocks
        // double in size until x is reached, so a near x costs little and a far one one pass.
        std::size_t remaining = static_cast<std::size_t>((target - at).value / spacing.value);
        for (std::size_t batch = 16; remaining > 0 && cx < x; batch *= 2) {
            const std::size_t blocks = std::min(batch, remaining);
            remaining -= blocks;
            for (const std::optional<double>& sum :
                 printable_ascii_widths(text(), start + at, spacing, blocks, widths_.ascii())) {
                // The sum is used only when the block has one and the new total passes
                // exact_below. Otherwise the characters are walked from cx, since a tab's width
                // depends on the x where it begins.
                if (sum && exact_below(cx + *sum, *unit)) {
                    cx += *sum;
                } else {
                    scan_chars(text(), start + at, start + at + spacing, [&](char32_t c) {
                        cx += char_width(c, cx);
                        return true;
                    });
                }
                at += spacing;
                held.xs.push_back(cx);
            }
        }
        return held;
    }
    // Without an exact unit one scan measures everything in order. It is asked to stop only at a
    // checkpoint, once x is reached or no full block remains.
    std::int64_t since = 0;
    scan_chars(text(), start + at, start + target, [&](char32_t c) {
        cx += char_width(c, cx);
        if (++since == spacing.value) {
            since = 0;
            at += spacing;
            held.xs.push_back(cx);
            return at + spacing <= target && cx < x;
        }
        return true;
    });
    return held;
}

std::pair<text::CharDelta, double> TextLayout::checkpoint_before_column(text::LineIndex line,
                                                                        text::CharDelta column) {
    // The stored positions count from the start of the line, while a wrapped row is measured from
    // its own start, so they do not apply there.
    if (style_.word_wrap || column < XCheckpoints::spacing) {
        return {text::CharDelta(0), 0.0};
    }
    // An infinite x leaves the column alone to decide how far to measure.
    const XCheckpoints::Line& held =
        checkpoints_until(line, column, std::numeric_limits<double>::infinity());
    // If the spacing were 100, column 250 would give k = 2: column 200, whose x is entry 1.
    const auto k = std::min<std::int64_t>(static_cast<std::int64_t>(held.xs.size()),
                                          column.value / XCheckpoints::spacing.value);
    if (k == 0) {
        return {text::CharDelta(0), 0.0};
    }
    return {text::CharDelta(XCheckpoints::spacing.value * k),
            held.xs[static_cast<std::size_t>(k - 1)]};
}

std::pair<text::CharDelta, double> TextLayout::checkpoint_before_x(text::LineIndex line, double x) {
    if (style_.word_wrap || line_length(line) < XCheckpoints::spacing + XCheckpoints::spacing) {
        return {text::CharDelta(0), 0.0};
    }
    const XCheckpoints::Line& held = checkpoints_until(line, line_length(line), x);
    // Every character before a checkpoint whose x is left of `x` ends left of it too.
    const auto k = std::ranges::lower_bound(held.xs, x) - held.xs.begin();
    // With entries 700, 1400 and 2100 and x = 1500, k is 2 and the scan can start from 1400. A k
    // of 0 means that even the first entry is not left of x.
    if (k == 0) {
        return {text::CharDelta(0), 0.0};
    }
    return {text::CharDelta(XCheckpoints::spacing.value * k),
            held.xs[static_cast<std::size_t>(k - 1)]};
}

float TextLayout::x_in_row(text::LineIndex line, const RowRange& row, text::CharDelta column) {
    column = std::clamp(column, row.start, row.end);
    auto [from, x] = checkpoint_before_column(line, column);
    // For a wrapped row the checkpoint is column 0 with x 0, so moving up to row.start makes x
    // count from the row's left edge. An unwrapped row starts at 0 and keeps its checkpoint.
    from = std::max(from, row.start);
    const text::CharIndex start = line_start(line);
    scan_chars(text(), start + from, start + column, [&](char32_t c) {
        x += char_width(c, x);
        return true;
    });
    return static_cast<float>(x);
}

text::CharDelta TextLayout::column_at_x(text::LineIndex line, const RowRange& row, float x) {
    auto [from, cx] = checkpoint_before_x(line, x);
    from = std::max(from, row.start);
    const text::CharIndex start = line_start(line);
    return from + scan_chars(text(), start + from, start + row.end, [&](char32_t c) {
               const float width = char_width(c, cx);
               // Stops at the first character whose middle is right of x. With characters 10 wide,
               // x = 14 gives column 1 and x = 16 column 2. A combining character never stops the
               // scan, so the boundary does not fall between it and the character before it.
               if (cx + width / 2 > x && !text::unicode::is_combining(c)) {
                   return false;
               }
               cx += width;
               return true;
           });
}

std::optional<RowPosition> TextLayout::next_row(RowPosition at) {
    // Needs the line broken only one row further than `at`, however long the line is.
    if (!is_last_row(at.line, at.row)) {
        return RowPosition{at.line, at.row + text::RowDelta(1)};
    }
    if (at.line < last_line()) {
        return RowPosition{at.line + text::LineDelta(1), text::RowIndex(0)};
    }
    return std::nullopt;
}

std::optional<RowPosition> TextLayout::previous_row(RowPosition at) {
    if (at.row > text::RowIndex(0)) {
        return RowPosition{at.line, at.row - text::RowDelta(1)};
    }
    if (at.line > text::LineIndex(0)) {
        // The last row of the line above has to be numbered, so unlike next_row this breaks that
        // whole line.
        const text::LineIndex line = at.line - text::LineDelta(1);
        return RowPosition{line, row_count(line) - text::RowDelta(1)};
    }
    return std::nullopt;
}

} // namespace tovrin::editor
