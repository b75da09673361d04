/*
 * Fills a PaintList with the shapes of the visible rows. paint_rows measures each row into one
 * reused RowWalk, and the helpers for matches, selections, blanks and spelling read their x
 * positions from it, so walk_row has to run before them. Shapes are added from back to front,
 * fills before text. The caret is not drawn there: its spot is returned, paint_composition draws
 * the composition at a spot and returns the one after it, and paint_caret draws the bar.
 * extra_carets finds the carets of the other column ranges by asking the layout, without a walk.
 */
#include "editor/editor_paint.h"

#include "editor/char_scan.h"
#include "text/utf8.h"

#include <algorithm>
#include <string>

namespace tovrin::editor {
namespace {

constexpr float match_rounding = 2;
constexpr float min_match_width = 2;
// A share of a space's width: how far a selection reaches past the line's last character when it
// takes in the break.
constexpr float line_break_share = 0.6f;
constexpr float dot_radius = 1.2f;
constexpr float tab_mark_share = 0.6f;
constexpr float caret_width = 1.6f;
// Unwrapped rows of at least this many characters are walked from a layout checkpoint once the
// view is scrolled right, not from their first character.
constexpr std::int64_t long_row = 3001;
constexpr float wave_step = 2;
constexpr float wave_height = 1;

// x is the blank's left edge as an offset from the row's start, before scrolling, as in TextPiece.
struct Blank {
    bool tab = false;
    double x = 0;
};

// A stretch of characters without a tab, drawn as a single text run from x.
struct TextPiece {
    double x = 0;
    std::u32string text;
};

// One row's characters as painting needs them: the x offset of each boundary from `first` on,
// the text runs and the blanks. Offsets are doubles, and become screen positions by taking
// the scroll away first, so characters far along a long line keep their places.
struct RowWalk {
    // The column that offsets[0] belongs to; above the row's start when the walk skipped
    // characters on the left.
    text::CharDelta first;
    // One entry more than the characters kept: for "ab\tc" with letters 10 wide and a tab reaching
    // 40, the offsets are 0, 10, 20, 40, 50 and the runs start at 0 and 40.
    std::vector<double> offsets;
    std::vector<TextPiece> runs;
    std::vector<Blank> blanks;
    // Only when this is set is the last offset the full width of the row.
    bool reached_end = false;
    float text_left = 0;
    double scroll_x = 0;

    float screen(double offset) const { return text_left + static_cast<float>(offset - scroll_x); }
    // Where boundary `column` is on screen, held to the walked part.
    float x(text::CharDelta column) const {
        // With first at 100 and 51 offsets, column 90 gives offsets[0] and column 200 gives
        // offsets[50]. The clamp needs at least one offset, which walk_row guarantees.
        const std::int64_t last = static_cast<std::int64_t>(offsets.size()) - 1;
        return screen(
            offsets[static_cast<std::size_t>(std::clamp((column - first).value, {}, last))]);
    }
};

void walk_row(RowWalk& walk, TextLayout& layout, const VisualRow& row, float scroll_x) {
    const Geometry& g = layout.geometry();
    const bool unwrapped = !layout.word_wrap();
    // Clearing empties the vectors but keeps their memory, so one RowWalk can serve row after row.
    walk.offsets.clear();
    walk.runs.clear();
    walk.blanks.clear();
    walk.text_left = g.text_left;
    walk.scroll_x = scroll_x;
    text::CharDelta column = row.range.start;
    double x = 0;
    bool skipping =
        unwrapped && (row.range.end - row.range.start).value >= long_row && scroll_x > 0;
    // The walk keeps a margin of 8 spaces on both sides of the view: scrolled to 1000 with a space
    // of 5 and a text width of 600, it keeps characters from about 960 to 1640.
    const double skip_limit = static_cast<double>(scroll_x) - 8 * g.space;
    if (skipping) {
        // Column and x are replaced together, since the widths added from here on must continue
        // from the x of that very column.
        std::tie(column, x) = layout.checkpoint_before_x(row.line, skip_limit);
    }
    walk.first = column;
    // While skipping, the first kept column is not known yet, so its offset is stored inside the
    // scan instead.
    if (!skipping) {
        walk.offsets.push_back(x);
    }
    const double stop_limit = static_cast<double>(scroll_x) + g.text_width() + 8 * g.space;
    bool run_open = false;
    const text::CharDelta walked = scan_chars(layout.text(), row.line_start + column,
                                              row.line_start + row.range.end, [&](char32_t c) {
                                                  const float width = layout.char_width(c, x);
                                                  if (skipping) {
                                                      // With a limit of 960, a character from 950 to 955
                                                      // is skipped and one from 955 to 960 is kept.
                                                      // walk.first moves along with each skipped
                                                      // character, so it ends on the kept one, whose left
                                                      // edge becomes offsets[0].
                                                      if (x + width < skip_limit) {
                                                          x += width;
                                                          ++walk.first.value;
                                                          return true;
                                                      }
                                                      skipping = false;
                                                      walk.offsets.push_back(x);
                                                  }
                                                  if (c == U'\t') {
                                                      walk.blanks.push_back({true, x});
                                                      // A tab's width depends on where it starts, so the
                                                      // text after it begins a new run with its own x.
                                                      run_open = false;
                                                  } else {
                                                      if (c == U' ') {
                                                          walk.blanks.push_back({false, x});
                                                      }
                                                      if (!run_open) {
                                                          walk.runs.push_back({x, {}});
                                                          run_open = true;
                                                      }
                                                      // Characters below 32 are drawn as spaces, one for
                                                      // one, but still advance by the width the layout
                                                      // gives them.
                                                      walk.runs.back().text += c < 32 ? U' ' : c;
                                                  }
                                                  x += width;
                                                  walk.offsets.push_back(x);
                                                  // The offset is stored before stopping, so the
                                                  // character that crosses the limit is still painted.
                                                  // The scan does not count it, which leaves
                                                  // reached_end false.
                                                  return !(unwrapped && x > stop_limit);
                                              });
    // Reached when every character up to the row's end was skipped. The single offset is then the
    // row's end, and x() and offsets.back() still have something to read.
    if (walk.offsets.empty()) {
        walk.offsets.push_back(x);
    }
    walk.reached_end = column + walked == row.range.end;
}

// A row holds the caret when the caret is inside it, or at its end when the row is empty or
// the last of its line: a caret at a wrap point shows at the start of the next row.
bool holds_caret(const VisualRow& row, text::CharIndex head) {
    const text::CharIndex start = row.line_start + row.range.start;
    const text::CharIndex end = row.line_start + row.range.end;
    // For rows 0..10 and 10..15 of one line, a head at 10 goes to the second row, as 10 < 10 fails
    // and the first row is not the line's last. A head at 15 stays in the second if the line ends
    // there.
    return head >= start &&
           (head < end || (head == end && (row.range.start == row.range.end || row.last_of_line)));
}

void paint_matches(PaintList& paint, const PaintRequest& request, const RowWalk& walk,
                   const VisualRow& row, float line_height, const Rect& clip) {
    const text::CharIndex start = row.line_start + row.range.start;
    const text::CharIndex end = row.line_start + row.range.end;
    // An empty row has start equal to end, so no match could start before its end. Reaching one
    // character further lets a match that begins at its break show, at min_match_width.
    const text::CharIndex reach = std::max(end, start + text::CharDelta(1));
    const EditorColours& colours = request.style.colours;
    // Matches do not overlap, so their ends are sorted as their starts are.
    auto match = std::ranges::partition_point(
        request.matches, [&](const text::CharRange& m) { return m.end <= start; });
    for (; match != request.matches.end() && match->start < reach; ++match) {
        // Both ends are held to the row, so a match that runs over a wrap or a break gets a
        // rectangle on each row it touches.
        const float left = walk.x(std::max(match->start, start) - row.line_start);
        const float right =
            std::max(left + min_match_width, walk.x(std::min(match->end, end) - row.line_start));
        const bool current = request.current_match == *match;
        paint.add(FilledRect{{left, row.top, right, row.top + line_height},
                             current ? colours.current_search_match : colours.search_match,
                             match_rounding},
                  clip);
    }
}

void paint_selected(PaintList& paint, const PaintRequest& request, const RowWalk& walk,
                    const VisualRow& row, doc::Selection range, float space, float line_height,
                    const Rect& clip) {
    const text::CharIndex from = std::min(range.anchor, range.head);
    const text::CharIndex to = std::max(range.anchor, range.head);
    const text::CharIndex start = row.line_start + row.range.start;
    const text::CharIndex end = row.line_start + row.range.end;
    // The range must end after the row's start and begin before its end. On a line's last row it
    // may also begin right at the end, where only the break is selected: for a line at 0..3 and a
    // range 3..5, that row still gets its strip.
    if (from == to || !(start < to) || !(from < end || (from <= end && row.last_of_line))) {
        return;
    }
    const float left = walk.x(std::max(from, start) - row.line_start);
    float right = walk.x(std::min(to, end) - row.line_start);
    // With a space of 5 this adds 3, which is also what makes an empty line inside a selection
    // visible.
    if (row.last_of_line && to > end) {
        right += line_break_share * space;
    }
    paint.add(
        FilledRect{{left, row.top, right, row.top + line_height}, request.style.colours.selection},
        clip);
}

void paint_selection(PaintList& paint, const PaintRequest& request, const RowWalk& walk,
                     const VisualRow& row, float space, float line_height, const Rect& clip) {
    const doc::Document& document = request.document;
    paint_selected(paint, request, walk, row, {document.anchor, document.head}, space, line_height,
                   clip);
}

// The extra ranges of a column selection, one to a line, on the row's line.
std::span<const doc::Selection> extra_ranges_on(const doc::Document& document,
                                                const VisualRow& row) {
    const auto on_earlier_line = [&](const doc::Selection& range) {
        // The larger end is compared, and strictly, so an empty range right at the line's start
        // still counts as on this line. The binary search relies on the extra ranges being in text
        // order.
        return std::max(range.anchor, range.head) < row.line_start;
    };
    const std::span<const doc::Selection> extra = document.extra_ranges;
    const auto first = std::ranges::partition_point(extra, on_earlier_line);
    // The range found may belong to a later line, as not every line has an extra one. Every row of
    // a wrapped line gets the same range, and paint_selected cuts it to the row.
    const auto on_line = first != extra.end() && document.line_of(first->head) == row.line;
    return on_line ? std::span(first, 1) : std::span<const doc::Selection>();
}

void paint_extra_ranges(PaintList& paint, const PaintRequest& request, const RowWalk& walk,
                        const VisualRow& row, float space, float line_height, const Rect& clip) {
    for (const doc::Selection& range : extra_ranges_on(request.document, row)) {
        paint_selected(paint, request, walk, row, range, space, line_height, clip);
    }
}

void paint_blanks(PaintList& paint, const RowWalk& walk, const EditorStyle& style, float space,
                  float middle, const Rect& clip) {
    // The mark's length comes from the tab width alone, not from how far this tab reaches: at
    // width 4 and a space of 5 it ends 4 * 5 * 0.6 = 12 past the tab's left edge.
    const float tab_mark =
        static_cast<float>(std::max<std::uint32_t>(style.tab_width, 1)) * space * tab_mark_share;
    for (const Blank& blank : walk.blanks) {
        const float x = walk.screen(blank.x);
        if (blank.tab) {
            paint.add(
                LineSegment{{x + 2, middle}, {x + tab_mark, middle}, 1, style.colours.whitespace},
                clip);
        } else {
            paint.add(FilledCircle{{x + space / 2, middle}, dot_radius, style.colours.whitespace},
                      clip);
        }
    }
}

// The words of the row's walked part that the spelling marks name, each with a wavy line
// along the bottom of the row.
void paint_misspelled(PaintList& paint, const PaintRequest& request, const RowWalk& walk,
                      const VisualRow& row, float line_height, const Rect& clip) {
    // Only the walked stretch is asked about, so a long line costs no more than its part near the
    // view. 51 offsets stand for 50 characters, hence the - 1.
    const text::CharIndex from = row.line_start + walk.first;
    const text::CharIndex to =
        from + text::CharDelta(static_cast<std::int64_t>(walk.offsets.size()) - 1);
    const float middle = row.top + line_height - wave_height - 1;
    for (const text::CharRange& word : (*request.misspelled)(from, to)) {
        // A word cut by the walked stretch or by a wrap is underlined only as far as it lies
        // inside.
        const float left = walk.x(std::max(word.start, from) - row.line_start);
        const float right = walk.x(std::min(word.end, to) - row.line_start);
        paint.add(WavyLine{.left = left,
                           .right = right,
                           .middle = middle,
                           .height = wave_height,
                           .step = wave_step,
                           .width = 1,
                           .colour = request.style.colours.spelling_error},
                  clip);
    }
}

void paint_line_number(PaintList& paint, TextLayout& layout, const VisualRow& row,
                       const EditorStyle& style, bool caret_line) {
    const Geometry& g = layout.geometry();
    std::u32string digits;
    for (const char c : std::to_string(row.line.value + 1)) {
        digits += static_cast<char32_t>(c);
    }
    // The digits are measured first because the number is right-aligned: its right edge stays
    // text_margin left of the gutter's edge, however many digits it has.
    float width = 0;
    for (const char32_t c : digits) {
        width += layout.char_width(c, width);
    }
    const float right = g.editor.left + g.gutter - text_margin;
    paint.add(TextRun{{right - width, row.top},
                      std::move(digits),
                      caret_line ? style.colours.current_line_number : style.colours.line_number},
              g.editor);
}

} // namespace

std::optional<CaretSpot> paint_rows(PaintList& paint, EditorState& state, TextLayout& layout,
                                    const PaintRequest& request) {
    const Geometry& g = layout.geometry();
    const EditorStyle& style = request.style;
    const doc::Document& document = request.document;
    const Rect outer = g.editor;
    paint.add(FilledRect{outer, style.colours.background}, outer);
    if (g.gutter > 0) {
        paint.add(FilledRect{{outer.left, outer.top, outer.left + g.gutter, outer.bottom},
                             style.colours.gutter_background},
                  outer);
    }
    const Rect clip = g.text_clip();
    const text::LineIndex caret_line = document.text().line_of(document.head);
    // The caret line is tinted only while nothing is selected between anchor and head.
    const bool highlight = style.highlight_line && document.anchor == document.head;
    std::optional<CaretSpot> caret;
    RowWalk walk;
    for (const VisualRow& row : request.rows) {
        const float bottom = row.top + g.line_height;
        if (highlight && row.line == caret_line) {
            paint.add(FilledRect{{g.text_left - text_margin, row.top, g.text_right, bottom},
                                 style.colours.current_line},
                      clip);
        }
        walk_row(walk, layout, row, request.scroll_x.value);
        // A walk that stopped early knows only part of the width, so such a row must not be
        // recorded as if measured in full.
        if (walk.reached_end) {
            state.widest_row.widen(document.doc_id(), static_cast<float>(walk.offsets.back()));
        }
        paint_matches(paint, request, walk, row, g.line_height, clip);
        paint_selection(paint, request, walk, row, g.space, g.line_height, clip);
        paint_extra_ranges(paint, request, walk, row, g.space, g.line_height, clip);
        if (style.show_whitespace) {
            paint_blanks(paint, walk, style, g.space, row.top + g.line_height / 2, clip);
        }
        // The run's text is moved out to avoid a copy, so the runs cannot be read again until the
        // next walk_row refills them.
        for (TextPiece& run : walk.runs) {
            paint.add(
                TextRun{{walk.screen(run.x), row.top}, std::move(run.text), style.colours.text},
                clip);
        }
        // Spelling marks are optional twice over: the pointer may be null and the function it
        // points to may be empty.
        if (request.misspelled != nullptr && *request.misspelled) {
            paint_misspelled(paint, request, walk, row, g.line_height, clip);
        }
        // A head right of a walk that stopped early gets the last offset, which already lies more
        // than 8 spaces beyond the view's right edge. If no given row holds the head, the result
        // stays empty.
        if (!caret && holds_caret(row, document.head)) {
            caret = CaretSpot{walk.x(document.head - row.line_start), row.top};
        }
        // A wrapped line carries its number on its first row only.
        if (g.gutter > 0 && row.range.start == text::CharDelta(0)) {
            paint_line_number(paint, layout, row, style, row.line == caret_line);
        }
    }
    return caret;
}

std::vector<CaretSpot> extra_carets(TextLayout& layout, const doc::Document& document,
                                    std::span<const VisualRow> rows, text::Points scroll_x) {
    std::vector<CaretSpot> carets;
    const Geometry& g = layout.geometry();
    for (const VisualRow& row : rows) {
        for (const doc::Selection& range : extra_ranges_on(document, row)) {
            if (holds_caret(row, range.head)) {
                // No RowWalk is at hand here, so the layout measures x from the row's start, and
                // the text's left edge and the scroll are applied afterwards.
                const float x = layout.x_in_row(row.line, row.range, range.head - row.line_start);
                carets.push_back({g.text_left + x - scroll_x.value, row.top});
            }
        }
    }
    return carets;
}

CaretSpot paint_composition(PaintList& paint, const EditorState& state, TextLayout& layout,
                            const EditorStyle& style, CaretSpot caret) {
    // The composition lives in the editor state, not in the document, so no row shows it. It is
    // drawn over the row instead, on a background fill that hides the text beneath without moving
    // it.
    std::u32string text;
    for (std::string_view rest = state.composition; !rest.empty();) {
        const text::utf8::Decoded decoded = text::utf8::decode(rest);
        text += decoded.scalar;
        rest.remove_prefix(decoded.length);
    }
    float width = 0;
    for (const char32_t c : text) {
        width += layout.char_width(c, width);
    }
    const Geometry& g = layout.geometry();
    const Rect clip = g.text_clip();
    const float bottom = caret.top + g.line_height;
    paint.add(FilledRect{{caret.x, caret.top, caret.x + width, bottom}, style.colours.background},
              clip);
    paint.add(TextRun{{caret.x, caret.top}, std::move(text), style.colours.text}, clip);
    paint.add(
        LineSegment{{caret.x, bottom - 1}, {caret.x + width, bottom - 1}, 1, style.colours.text},
        clip);
    // With the caret at 100 and a composition 16 wide, the fill and the underline span 100 to 116,
    // and the spot handed back is at 116.
    return {caret.x + width, caret.top};
}

void paint_caret(PaintList& paint, const Geometry& g, const EditorColours& colours,
                 CaretSpot caret) {
    const Rect clip = g.text_clip();
    // The bar starts half a point left of the boundary: a caret at 100 covers 99.5 to 101.1.
    paint.add(FilledRect{{caret.x - 0.5f, caret.top, caret.x - 0.5f + caret_width,
                          caret.top + g.line_height},
                         colours.caret},
              clip);
}

} // namespace tovrin::editor
