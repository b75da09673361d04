#pragma once
// Where the movement keys put the caret: across rows keeping the remembered x, to the start
// or end of a row, and the rule that applies the new position to the selection.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/text_layout.h"

namespace tovrin::editor {

// The new head becomes the anchor too unless `extend`; the remembered x is forgotten unless
// the move was vertical. The view follows the caret and the next edit starts a new history
// entry.
void move_caret(doc::Document& document, doc::TabView& view, text::CharIndex head, bool extend,
                bool vertical);

// `rows` rows down (negative: up) from the caret, at the remembered x, which is first taken
// from the caret when there is none. Past the last row is the end of the text, before the
// first row 0.
text::CharIndex caret_rows_away(const doc::Document& document, doc::TabView& view,
                                TextLayout& layout, text::RowDelta rows);

// Home: the start of a wrapped continuation row; on a line's first row the first non-blank
// character, or the line start when the caret is already there.
text::CharIndex row_home(const doc::Document& document, TextLayout& layout);
// End: the line's content end on its last row; on an earlier row, just before the row's last
// character, which keeps the caret on that row.
text::CharIndex row_end(const doc::Document& document, TextLayout& layout);

} // namespace tovrin::editor
