#pragma once
// The view's scroll position in lines and rows: scrolling by rows, keeping the top inside the
// text and bringing the caret into view.

#include "doc/document.h"
#include "editor/text_layout.h"

namespace tovrin::editor {

// Moves (top_line, top_row) by n visual rows, negative for up.
void scroll_by_rows(Document& document, TextLayout& layout, RowDelta n);

// A top beyond the last line becomes the last line, row 0.
void clamp_top(Document& document, TextLayout& layout);

// When scroll_to_caret is set: clears it and scrolls so that the caret's row is visible and
// its x offset lies inside the text area.
void bring_caret_into_view(Document& document, TextLayout& layout);

} // namespace tovrin::editor
