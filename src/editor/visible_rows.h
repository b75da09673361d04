#pragma once
// The rows on screen this frame, from the view's top down to the bottom of the text area.

#include "doc/tab_view.h"
#include "editor/text_layout.h"

#include <vector>

namespace tovrin::editor {

struct VisualRow {
    text::LineIndex line;
    text::CharIndex line_start;
    RowRange range;
    float top = 0;
    bool last_of_line = false;
};

std::vector<VisualRow> lay_out_visible_rows(const doc::TabView& view, TextLayout& layout);

} // namespace tovrin::editor
