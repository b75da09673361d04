#pragma once
// The editor's two slim scrollbars: a vertical one in whole lines, always there, and a
// horizontal one over the document's widest row measured so far, only without word wrap.
// Proportional thumbs on an unpainted track; a press on the track jumps, a drag of the bar
// scrolls.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/editor_state.h"
#include "editor/geometry.h"
#include "input/input_frame.h"

#include <optional>

namespace tovrin::editor {

struct ScrollbarShape {
    Rect area;              // where it takes the pointer
    float track_start = 0;  // top or left of the track
    float thumb_length = 0; // t
    float free_length = 0;  // F
    Rect thumb;
    bool thumb_shown = false;
    float max_scroll = 0; // M of the horizontal bar: how far scroll_x may go
};

ScrollbarShape vertical_scrollbar(const Geometry& g, text::LineIndex line_count,
                                  text::LineIndex top_line);
ScrollbarShape horizontal_scrollbar(const Geometry& g, float widest_row, float scroll_x);

// The pointer events of the frame, in order: a primary press on a bar jumps or starts its
// drag, moves drag it, the primary release ends it. Presses count only while the pointer is
// over the editor (`pointer_over`), not over a window above it; a drag goes on wherever the
// pointer goes.
void handle_scrollbars(EditorState& state, const doc::Document& document, doc::TabView& view,
                       const Geometry& g, bool word_wrap, bool pointer_over,
                       const input::InputFrame& frame);

// The thumbs, the vertical one lit while the pointer is over its bar or drags it.
void paint_scrollbars(PaintList& paint, const EditorState& state, const doc::Document& document,
                      const doc::TabView& view, const Geometry& g, bool word_wrap,
                      const EditorColours& colours, std::optional<input::Point> pointer);

} // namespace tovrin::editor
