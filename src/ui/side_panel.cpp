#include "ui/side_panel.h"

#include <imgui.h>
#include <string>

namespace tovrin::ui {

void draw_side_panel(std::string_view id, PanelEdge edge, float height, float margin_x,
                     float margin_y, const std::function<void()>& contents) {
    ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 position(viewport->WorkPos.x,
                          edge == PanelEdge::Top
                              ? viewport->WorkPos.y
                              : viewport->WorkPos.y + viewport->WorkSize.y - height);
    ImGui::SetNextWindowPos(position);
    ImGui::SetNextWindowSize({viewport->WorkSize.x, height});
    if (edge == PanelEdge::Top) {
        viewport->WorkPos.y += height;
    }
    viewport->WorkSize.y -= height;
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNavFocus |
        ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {margin_x, margin_y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    ImGui::Begin(std::string(id).c_str(), nullptr, flags);
    ImGui::PopStyleVar(4);
    contents();
    ImGui::End();
}

} // namespace tovrin::ui
