#pragma once
// Drawing what the editor painted into a draw list: its shapes in points become pixels, its
// text runs become glyph quads.

#include "editor/paint_list.h"
#include "ui/glyph_source.h"

#include <imgui.h>

namespace tovrin::ui {

// The draw list's colour for a premultiplied colour of the editor.
ImU32 to_draw_colour(editor::Rgba colour);

void draw_paint_list(ImDrawList& draw_list, const editor::PaintList& paint, float pixels_per_point,
                     GlyphSource& glyphs);

} // namespace tovrin::ui
