#pragma once
// Column selections: a rectangle of lines and x positions, measured as the text is drawn (tabs
// and wide characters by their widths; a wrapped line's rows laid end to end), selected as one
// range per line, and the edits that act on every line of it at once, each one undo step. A line
// that ends left of the rectangle gets spaces up to its left edge when text is typed or pasted
// into it, and nothing otherwise.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/input_effect.h"
#include "editor/text_layout.h"

#include <string>
#include <string_view>

namespace tovrin::editor {

enum class ColumnStep : std::uint8_t { Up, Down, Left, Right };

// The x along a line, its rows laid end to end, of the point `x` from the start of its row `row`
// (a copy: asking the layout for rows may move the ones it handed out before); left of the row,
// its start; past the end of a row that wraps, that row's end.
text::Points column_x_at(TextLayout& layout, text::LineIndex line, RowRange row, float x);

bool has_column_ranges(const doc::Document& document);
// Some range of the selection holds characters.
bool column_ranges_hold_text(const doc::Document& document);

// Selects the block's lines between its corners' x positions; the head's line holds the first
// range.
void select_column(doc::Document& document, doc::TabView& view, TextLayout& layout,
                   doc::ColumnBlock block);
// The rectangle of the selection: the one kept in the view, else one through the anchor of the
// range farthest from the head's line and the head.
doc::ColumnBlock column_block_of(const doc::Document& document, doc::TabView& view,
                                 TextLayout& layout);
// Alt+Shift with an arrow: the head's corner a line up or down, or a character left or right
// (past a line's end, a space's width).
InputEffect extend_column(doc::Document& document, doc::TabView& view, TextLayout& layout,
                          ColumnStep step);

// Each range's text, in line order, joined by line feeds.
std::string column_text(const doc::Document& document);
InputEffect type_into_columns(doc::Document& document, doc::TabView& view, TextLayout& layout,
                              std::string_view text);
// A text of as many lines as the block goes line by line; a text of one line goes into every
// line; any other text replaces the first range alone.
InputEffect paste_into_columns(doc::Document& document, doc::TabView& view, TextLayout& layout,
                               std::string_view text);
// The ranges' contents, or with nothing selected one character before (Backspace) or after
// (Delete) each caret that reaches the block, never a line break.
InputEffect delete_in_columns(doc::Document& document, doc::TabView& view, TextLayout& layout,
                              bool forward);

} // namespace tovrin::editor
