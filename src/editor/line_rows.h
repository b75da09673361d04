#pragma once
// The rows of one wrapped line, known from its start up to a frontier and broken further only
// when asked, so an edit early in a long line costs the rows the view needs, not the rest of
// the line. After an edit the line keeps its rows before the edit and the rows the line had
// as candidates for the rest: once a new row starts where a candidate started (shifted by the
// edits since), the candidates from there on are the line's remaining rows.

#include "text/units.h"

#include <optional>
#include <span>
#include <vector>

namespace tovrin::editor {

// One row of a line: character offsets from the line's start, end exclusive.
struct RowRange {
    text::CharDelta start;
    text::CharDelta end;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

// One change inside a line: at `column`, `removed` characters gave way to `inserted` ones.
struct LineEdit {
    text::CharDelta column;
    text::CharDelta removed;
    text::CharDelta inserted;
};

class LineRows {
public:
    // The rows from the line's start as far as they are known; all of them once complete.
    std::span<const RowRange> known() const { return rows_; }
    bool complete() const { return complete_; }
    // Where the first row not yet known starts.
    text::CharDelta frontier() const {
        return rows_.empty() ? text::CharDelta(0) : rows_.back().end;
    }

    // Adds the next row. Returns true when the row ended where a candidate row starts: the
    // candidates from there on follow, and complete the line when they reach its end.
    bool add(RowRange row);
    // Adds the line's last row, which ends at the line's end.
    void finish(RowRange last);
    // After an edit inside the line: the rows that may have changed are forgotten.
    void follow_edit(const LineEdit& edit);

private:
    // Rows of an earlier text of the line: `rows[from..]`, valid where a new row starts at or
    // after `valid_from`, shifted by `shift`; the last of them ends the line or not.
    struct Candidates {
        std::vector<RowRange> rows;
        std::size_t from = 0;
        text::CharDelta shift;
        text::CharDelta valid_from;
        bool reach_line_end = false;
    };

    std::vector<RowRange> rows_;
    bool complete_ = false;
    std::optional<Candidates> candidates_;
};

} // namespace tovrin::editor
