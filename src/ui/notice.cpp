#include "ui/notice.h"

#include <imgui.h>
#include <string>

namespace tovrin::ui {

void draw_notice(std::string_view text) {
    // Lengths are points; the App keeps the global font scale at the monitor's pixels per point.
    const float scale = ImGui::GetIO().FontGlobalScale;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The whole window, not the work area the panels leave.
    const ImVec2 anchor(viewport->Pos.x + viewport->Size.x * 0.5f,
                        viewport->Pos.y + viewport->Size.y - 40.0f * scale);
    ImGui::SetNextWindowPos(anchor, ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
        ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
        ImGuiWindowFlags_NoFocusOnAppearing;
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14 * scale, 8 * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.PopupRounding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, scale);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, style.Colors[ImGuiCol_PopupBg]);
    ImGui::Begin("toast", nullptr, flags);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
}

} // namespace tovrin::ui
