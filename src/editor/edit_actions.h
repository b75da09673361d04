#pragma once
// The edits of typing keys: typed and committed text, Backspace, Delete, Enter, Tab without a
// selection of several lines, and duplicating.

#include "doc/document.h"
#include "editor/editor_style.h"
#include "editor/input_effect.h"

#include <string>
#include <string_view>

namespace tovrin::editor {

// The text without control characters (below 32 and 127..159).
std::string without_controls(std::string_view text);

// Replaces the selection by text: as typing when nothing was selected. Empty text does
// nothing.
InputEffect insert_typed(doc::Document& document, std::string_view text);

// With a selection it deletes it; otherwise one character back, the word-left stretch with
// `by_word`, or back to the previous tab stop over a line start of spaces when tabs are spaces.
InputEffect delete_backward(doc::Document& document, const EditorStyle& style, bool by_word);
// With a selection it deletes it; otherwise one character or the word-right stretch forward,
// the caret staying where it was.
InputEffect delete_forward(doc::Document& document, bool by_word);

// A line feed, followed with auto-indent by the selection start's line's leading blanks that
// lie left of the selection start.
InputEffect insert_line_break(doc::Document& document, const EditorStyle& style);

// A tab, or spaces to the next tab stop when tabs are spaces.
InputEffect insert_tab(doc::Document& document, const EditorStyle& style);

// The caret's line below it, the caret at the same column there, whatever is selected.
InputEffect duplicate_line(doc::Document& document);
// The selection's text after it, selected; without a selection duplicate_line.
InputEffect duplicate(doc::Document& document);

} // namespace tovrin::editor
