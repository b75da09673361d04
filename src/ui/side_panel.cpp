/*
 * Cuts a full-width strip off the viewport's work area and draws a panel window there. Position
 * and size are read before the area shrinks. From y 0 and height 600, a 40-pixel top panel leaves
 * y 40 and height 560; a bottom one leaves y at 0.
 */
#include "ui/side_panel.h"

#include "ui/panel_window.h"

namespace tovrin::ui {

void draw_side_panel(std::string_view id, PanelEdge edge, float height, float margin_x,
                     float margin_y, const std::function<void()>& contents,
                     ImGuiWindowFlags extra_flags) {
    ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 position(viewport->WorkPos.x,
                          edge == PanelEdge::Top
                              ? viewport->WorkPos.y
                              : viewport->WorkPos.y + viewport->WorkSize.y - height);
    const ImVec2 size(viewport->WorkSize.x, height);
    if (edge == PanelEdge::Top) {
        viewport->WorkPos.y += height;
    }
    viewport->WorkSize.y -= height;
    draw_panel_window(id, position, size, {margin_x, margin_y}, contents, extra_flags);
}

} // namespace tovrin::ui
