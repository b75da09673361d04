#pragma once
// The editor's place in the central panel: the rectangle it fills and what the toolkit knows
// about the pointer and the keyboard there; and showing what the editor painted.

#include "editor/editor_view.h"
#include "ui/glyph_source.h"

namespace tovrin::ui {

struct EditorArea {
    editor::Rect rect; // points
    bool pointer_over = false;
    // A text field of the toolkit has the keyboard now or had it as the last frame ended:
    // what came in this frame was meant for it.
    bool keyboard_elsewhere = false;
};

// A text field of the toolkit had the keyboard when the last frame ended.
bool text_field_had_keyboard();
// The text field that has the keyboard lets it go, for the editor.
void release_text_field();

// The whole content region of the current window.
EditorArea editor_area(float pixels_per_point);

// Paints the editor's shapes and text into the current window and shows the I-beam pointer
// while the text is hovered.
void show_editor_result(const editor::EditorResult& result, float pixels_per_point,
                        GlyphSource& glyphs);

} // namespace tovrin::ui
