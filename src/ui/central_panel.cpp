/*
 * Passes the main viewport's work area, position and size, to the panel window that draws the
 * contents.
 */
#include "ui/central_panel.h"

#include "ui/panel_window.h"

namespace tovrin::ui {

void draw_central_panel(std::string_view id, const std::function<void()>& contents) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    draw_panel_window(id, viewport->WorkPos, viewport->WorkSize, {0.0f, 0.0f}, contents);
}

} // namespace tovrin::ui
