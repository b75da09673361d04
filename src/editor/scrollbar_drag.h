#pragma once
// A drag of one of the editor's scrollbars: where the pointer and the view were when it began.

namespace tovrin::editor {

struct ScrollbarDrag {
    bool active = false;
    float start_pointer = 0;   // y for the vertical bar, x for the horizontal one
    double start_position = 0; // top_line for the vertical bar, scroll_x for the horizontal one
};

} // namespace tovrin::editor
