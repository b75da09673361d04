#pragma once
// Whole-line edits of the lines a selection covers: moving them past a neighbour line,
// indenting and outdenting them.

#include "doc/document.h"
#include "editor/doc_spans.h"
#include "editor/editor_style.h"
#include "editor/input_effect.h"

namespace tovrin::editor {

enum class LineDirection : std::uint8_t { Up, Down };

// Swaps the selected lines with the line above or below; the selection moves with its text.
// Nothing happens at the first or the last line.
InputEffect move_lines(doc::Document& document, LineDirection direction);

// Puts one indent unit (a tab, or tab-width spaces) in front of every non-empty line.
InputEffect indent_lines(doc::Document& document, const EditorStyle& style, LineBlock lines);
// Takes one leading tab, or else up to tab-width leading spaces, off every line.
InputEffect outdent_lines(doc::Document& document, const EditorStyle& style, LineBlock lines);

// Tab: indents a selection of several lines, else inserts a tab; Shift+Tab: outdents the
// selected lines, or the caret's line.
InputEffect tab_key(doc::Document& document, const EditorStyle& style);
InputEffect shift_tab_key(doc::Document& document, const EditorStyle& style);

} // namespace tovrin::editor
