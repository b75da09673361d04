#pragma once
// The rows of the current document as the editor lays them out: the row ranges of a line
// (wrapped or not), widths inside a row and the character nearest to an x position. It works
// over the App-wide width, wrap and checkpoint caches for one frame's style and geometry, and
// follows the document's edits as they happen; only the lines asked for are ever measured.

#include "doc/document.h"
#include "editor/editor_state.h"
#include "editor/editor_style.h"
#include "editor/geometry.h"
#include "editor/row_breaking.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace tovrin::editor {

// A row of one line.
struct RowPosition {
    text::LineIndex line;
    text::RowIndex row;
    friend auto operator<=>(const RowPosition&, const RowPosition&) = default;
};

class TextLayout {
public:
    // The state's width cache must already hold the style's font (WidthCache::use_font).
    TextLayout(const doc::Document& document, const EditorStyle& style, const Geometry& geometry,
               EditorState& state);

    const text::TextBuffer& text() const { return document_.text(); }
    const Geometry& geometry() const { return geometry_; }
    bool word_wrap() const { return style_.word_wrap; }
    text::LineIndex last_line() const;
    text::CharIndex line_start(text::LineIndex line) const;
    // The line's length without its break.
    text::CharDelta line_length(text::LineIndex line) const;

    // Rows of a wrapped line are broken only as far as they are asked for (and a little
    // further); the rest waits for break_incomplete_rows or for a question that needs it.
    // The row `index` of a line, or its last row when it has no such row.
    RowRange row(text::LineIndex line, text::RowIndex index);
    bool is_last_row(text::LineIndex line, text::RowIndex index);
    // The number of rows of a line (as line_count counts lines, the index past the last one):
    // all of them, or at most `limit`.
    text::RowIndex row_count(text::LineIndex line);
    text::RowIndex row_count_up_to(text::LineIndex line, text::RowIndex limit);
    // The row holding the character offset `column` of a line: the first row with
    // start <= column < end, else the last row.
    text::RowIndex row_of(text::LineIndex line, text::CharDelta column);
    // The row holding a document position, by the same rule.
    RowPosition row_position(text::CharIndex pos);
    // Breaks up to `chars` characters more of the lines whose rows are not all known. Returns
    // whether some are still not.
    bool break_incomplete_rows(std::int64_t chars);

    float char_width(char32_t c, double x);
    // The x offset of `column` from the start of the line's row `row`.
    float x_in_row(text::LineIndex line, const RowRange& row, text::CharDelta column);
    // The boundary of the row nearest to x (from the row's start): a point on the left half of
    // a character lands before it, on the right half after it, past the end on the row's end.
    text::CharDelta column_at_x(text::LineIndex line, const RowRange& row, float x);
    // Where a walk of an unwrapped line may start to reach `column`, or to reach the first
    // character whose right edge is at or past `x`: a column from the line's start, at most
    // the target, with the exact x offset there.
    std::pair<text::CharDelta, double> checkpoint_before_column(text::LineIndex line,
                                                                text::CharDelta column);
    std::pair<text::CharDelta, double> checkpoint_before_x(text::LineIndex line, double x);

    // The row after / before a row position; nothing past the last line or before line 0.
    std::optional<RowPosition> next_row(RowPosition at);
    std::optional<RowPosition> previous_row(RowPosition at);

private:
    // Brings the caches up to the document's revision, following its last edit when it can.
    void follow_document();
    // The line's rows, broken at least as far as `goal` asks.
    const LineRows& rows_for(text::LineIndex line, const BreakGoal& goal);
    // Extends a line's checkpoints until they reach `column` or x `x`, or the line's end.
    XCheckpoints::Line& checkpoints_until(text::LineIndex line, text::CharDelta column, double x);

    const doc::Document& document_;
    const EditorStyle& style_;
    const Geometry& geometry_;
    WidthCache& widths_;
    WrapCache& wrap_;
    XCheckpoints& checkpoints_;
    std::optional<std::uint64_t> revision_;

    // Line starts found in this frame: the rope finds one by scanning a leaf, and every row
    // asks for its line's start and the next line's several times.
    struct LineStart {
        text::LineIndex line;
        text::CharIndex start;
        std::optional<std::uint64_t> revision;
    };
    mutable std::array<LineStart, 16> line_starts_{};
};

} // namespace tovrin::editor
