#pragma once
// The go-to-line question: its text field, what the text means and the jump it makes.

#include "doc/document.h"
#include "doc/tab_view.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::app {

struct GoToLineDialog {
    std::string text;
    // The field takes the keyboard, with its text selected, when it is next drawn.
    bool focus_pending = true;
    bool error_shown = false;
};

// Proposes the caret's line, counted from 1.
GoToLineDialog go_to_line_dialog_for(const doc::Document& document);

// The line a text names among line_count lines: blanks around it, an optional "+", decimal
// digits only, from 1 to line_count. Nothing for anything else.
std::optional<text::LineIndex> parse_line_number(std::string_view text, text::LineIndex line_count);

// The caret goes to the start of the line with nothing selected, and into view.
void jump_to_line(doc::Document& document, doc::TabView& view, text::LineIndex line);

} // namespace tovrin::app
