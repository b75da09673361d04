#pragma once
// The editor's place in the central panel: the rectangle it fills and what the toolkit knows
// about the pointer and the keyboard there; and showing what the editor painted.

#include "editor/editor_view.h"
#include "ui/glyph_source.h"

namespace tovrin::ui {

struct EditorArea {
    editor::Rect rect; // points
    bool pointer_over = false;
    // A text field of the toolkit has the keyboard.
    bool keyboard_elsewhere = false;
};

// The whole content region of the current window.
EditorArea editor_area(float pixels_per_point);

// Paints the editor's shapes and text into the current window and shows the I-beam pointer
// while the text is hovered.
void show_editor_result(const editor::EditorResult& result, float pixels_per_point,
                        GlyphSource& glyphs);

} // namespace tovrin::ui
