/*
 * Translates between ImGui's pixels and the editor's points: the window's content region goes out
 * as points with the input state, and the finished paint list comes back to be drawn in that
 * window.
 */
#include "ui/editor_area.h"

#include "ui/paint_drawing.h"

#include <imgui.h>

namespace tovrin::ui {

EditorArea editor_area(float pixels_per_point) {
    const ImVec2 window = ImGui::GetWindowPos();
    const ImVec2 min = ImGui::GetWindowContentRegionMin();
    const ImVec2 max = ImGui::GetWindowContentRegionMax();
    // At 2 pixels per point, a left edge at pixel 300 becomes 150 points.
    const float scale = 1.0f / pixels_per_point;
    return {.rect = {(window.x + min.x) * scale, (window.y + min.y) * scale,
                     (window.x + max.x) * scale, (window.y + max.y) * scale},
            .pointer_over = ImGui::IsWindowHovered(),
            .keyboard_elsewhere = ImGui::GetIO().WantTextInput};
}

void show_editor_result(const editor::EditorResult& result, float pixels_per_point,
                        GlyphSource& glyphs) {
    draw_paint_list(*ImGui::GetWindowDrawList(), result.paint, pixels_per_point, glyphs);
    if (result.hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
    }
}

} // namespace tovrin::ui
