#include "ui/field_composition.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace tovrin::ui {

std::optional<FieldCaret> field_caret() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (!ImGui::GetIO().WantTextInput || g.PlatformImePos.x == FLT_MAX) {
        return std::nullopt;
    }
    // The toolkit asks for its input method window one pixel left of the caret and one line
    // above the caret's bottom, which is the caret line's top.
    return FieldCaret{g.PlatformImePos.x + 1.0f, g.PlatformImePos.y, g.FontSize};
}

void show_field_composition(FieldCaret caret, std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float width = ImGui::CalcTextSize(begin, end).x;
    const ImVec2 top_left(caret.x, caret.top);
    const ImVec2 bottom_right(caret.x + width, caret.top + caret.height);
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    // The field's own background may be see-through: the text behind must not show.
    draw.AddRectFilled(top_left, bottom_right, ImGui::GetColorU32(ImGuiCol_WindowBg));
    draw.AddRectFilled(top_left, bottom_right, ImGui::GetColorU32(ImGuiCol_FrameBg));
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    draw.AddText(top_left, colour, begin, end);
    draw.AddLine({top_left.x, bottom_right.y - 1}, {bottom_right.x, bottom_right.y - 1}, colour);
}

} // namespace tovrin::ui
