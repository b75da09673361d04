/*
 * Translates between ImGui's pixels and the editor's points: editor_area measures the current
 * window for the editor, and show_editor_result paints the editor's output back into it. Both must
 * run while that window is current.
 */
#include "ui/editor_area.h"

#include "ui/paint_drawing.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace tovrin::ui {

namespace {

// The toolkit's text field keeps its editing state under the id it has while active.
bool text_field_active() {
    const ImGuiID active = ImGui::GetActiveID();
    return active != 0 && ImGui::GetInputTextState(active) != nullptr;
}

} // namespace

EditorArea editor_area(float pixels_per_point) {
    const ImVec2 window = ImGui::GetWindowPos();
    const ImVec2 min = ImGui::GetWindowContentRegionMin();
    const ImVec2 max = ImGui::GetWindowContentRegionMax();
    // At 2 pixels per point, pixel 300 becomes point 150. The ratio must not be zero.
    const float scale = 1.0f / pixels_per_point;
    return {.rect = {(window.x + min.x) * scale, (window.y + min.y) * scale,
                     (window.x + max.x) * scale, (window.y + max.y) * scale},
            .pointer_over = ImGui::IsWindowHovered(),
            .keyboard_elsewhere = text_field_had_keyboard() || text_field_active()};
}

bool text_field_had_keyboard() {
    return ImGui::GetIO().WantTextInput;
}

void release_text_field() {
    // Another active widget, such as a button held down, keeps its state.
    if (text_field_active()) {
        ImGui::ClearActiveID();
    }
}

void show_editor_result(const editor::EditorResult& result, float pixels_per_point,
                        GlyphSource& glyphs) {
    draw_paint_list(*ImGui::GetWindowDrawList(), result.paint, pixels_per_point, glyphs);
    if (result.hovered) {
        // ImGui goes back to the arrow each frame, so this is asked for again while the hover
        // lasts.
        ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
    }
}

} // namespace tovrin::ui
