#pragma once
// Which character boundary a pointer position stands for, through the rows on screen.

#include "editor/text_layout.h"
#include "editor/visible_rows.h"
#include "input/input_frame.h"

#include <optional>
#include <span>

namespace tovrin::editor {

// The row a pointer position is on, by the rules of char_at_point; `text_edge` is the start or
// the end of the text when the pointer is above the text's first row or below its last.
struct PointedRow {
    text::LineIndex line;
    RowRange range;
    std::optional<text::CharIndex> text_edge;
};
std::optional<PointedRow> row_at_point(TextLayout& layout, std::span<const VisualRow> rows,
                                       input::Point point);

// Above the first row: on the row before it; below the last: on the last row, or the end of
// the text when that row ends the text; within a row, the boundary nearest the pointer by
// character middles. Without rows, the end of the text.
text::CharIndex char_at_point(TextLayout& layout, std::span<const VisualRow> rows,
                              input::Point point, float scroll_x);

} // namespace tovrin::editor
