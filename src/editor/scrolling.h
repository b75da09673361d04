#pragma once
// The view's scroll position in lines and rows: scrolling by rows, keeping the top inside the
// text and bringing the caret into view.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/text_layout.h"

namespace tovrin::editor {

// Moves the view's top (line and row) by n visual rows, negative for up.
void scroll_by_rows(doc::TabView& view, TextLayout& layout, text::RowDelta n);

// A top beyond the last line becomes the last line, row 0.
void clamp_top(doc::TabView& view, TextLayout& layout);

// When the view asks for the caret (after an edit or a caret move): takes the request and
// scrolls so that the caret's row is visible and its x offset lies inside the text area.
void bring_caret_into_view(const doc::Document& document, doc::TabView& view, TextLayout& layout);

} // namespace tovrin::editor
