#pragma once
// The stretches of a document that the editing keys work on: the selection, a line with or
// without its break, a line's leading blanks and the lines a selection covers.

#include "doc/document.h"
#include "editor/selection_gesture.h"

namespace tovrin::editor {

// From the smaller of anchor and head to the larger.
CharRange selection_span(const Document& document);
bool has_selection(const Document& document);

// The line's start to its content end, before its break.
CharRange line_content(const Document& document, LineIndex line);
// The line's start to just after its break (the end of the text for the last line).
CharRange line_with_break(const Document& document, LineIndex line);

// How many spaces and tabs follow `from`, counting no further than `limit`.
CharDelta blanks_after(const TextBuffer& text, CharIndex from, CharIndex limit);

// The lines from the selection start's to the selection end's; a selection of several lines
// that ends right at a line start leaves that line out.
struct LineBlock {
    LineIndex first;
    LineIndex last;
};
LineBlock selected_lines(const Document& document);

std::string text_of(const Document& document, CharRange range);

} // namespace tovrin::editor
