#include "ui/context_menu.h"

#include <algorithm>

namespace tovrin::ui {
namespace {

// The popup as it is laid out this frame, moved back inside the window where it would reach
// past an edge.
void keep_inside_window() {
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    const ImVec2 size = ImGui::GetWindowSize();
    const ImVec2 pos = ImGui::GetWindowPos();
    // The whole window: the work area ends above the panels drawn so far.
    const ImVec2 limit(viewport.Pos.x + viewport.Size.x - size.x,
                       viewport.Pos.y + viewport.Size.y - size.y);
    const ImVec2 kept(std::max(viewport.Pos.x, std::min(pos.x, limit.x)),
                      std::max(viewport.Pos.y, std::min(pos.y, limit.y)));
    if (kept.x != pos.x || kept.y != pos.y) {
        ImGui::SetWindowPos(kept);
    }
}

} // namespace

ContextMenuResult draw_context_menu(const char* id, std::span<const MenuEntry> entries,
                                    const ContextMenuRequest& request) {
    ContextMenuResult result;
    if (request.open_at) {
        // The toolkit closes popups on the frame's right click after they were drawn, so a
        // menu opened in that frame would be gone before it was seen.
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
            result.open_pending = true;
        } else {
            ImGui::OpenPopup(id);
            ImGui::SetNextWindowPos(*request.open_at);
        }
    }
    if (ImGui::BeginPopup(id)) {
        keep_inside_window();
        draw_menu_entries(entries, request.activate, result.clicked);
        if (request.close || result.clicked) {
            ImGui::CloseCurrentPopup();
        } else {
            result.open = true;
        }
        ImGui::EndPopup();
    }
    // The menu bar turns keyboard navigation off unless its own menu is open; it is drawn
    // first.
    if (result.open) {
        ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    }
    return result;
}

} // namespace tovrin::ui
