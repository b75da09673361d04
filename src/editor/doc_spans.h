#pragma once
// The stretches of a document that the editing keys work on: the selection, a line with or
// without its break, a line's leading blanks and the lines a selection covers.

#include "doc/document.h"
#include "editor/selection_gesture.h"

namespace tovrin::editor {

// From the smaller of anchor and head to the larger.
text::CharRange selection_span(const doc::Document& document);
bool has_selection(const doc::Document& document);

// The line's start to its content end, before its break.
text::CharRange line_content(const doc::Document& document, text::LineIndex line);
// The line's start to just after its break (the end of the text for the last line).
text::CharRange line_with_break(const doc::Document& document, text::LineIndex line);

// How many spaces and tabs follow `from`, counting no further than `limit`.
text::CharDelta blanks_after(const text::TextBuffer& text, text::CharIndex from,
                             text::CharIndex limit);

// The lines from the selection start's to the selection end's; a selection of several lines
// that ends right at a line start leaves that line out.
struct LineBlock {
    text::LineIndex first;
    text::LineIndex last;
};
LineBlock selected_lines(const doc::Document& document);

std::string text_of(const doc::Document& document, text::CharRange range);

} // namespace tovrin::editor
