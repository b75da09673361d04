#pragma once
// Which character boundary a pointer position stands for, through the rows on screen.

#include "editor/text_layout.h"
#include "editor/visible_rows.h"
#include "input/input_frame.h"

#include <span>

namespace tovrin::editor {

// Above the first row: on the row before it; below the last: on the last row, or the end of
// the text when that row ends the text; within a row, the boundary nearest the pointer by
// character middles. Without rows, the end of the text.
text::CharIndex char_at_point(TextLayout& layout, std::span<const VisualRow> rows,
                              input::Point point, float scroll_x);

} // namespace tovrin::editor
