/*
 * Draws trees of menu entries, for the menu bar here and for the context menu. draw_menu_entries
 * walks a tree recursively and passes one `clicked` down through the submenus; draw_menu_bar opens
 * the top level, closes it after a click and then sets ImGui's keyboard navigation to match.
 */
#include "ui/menu_bar.h"

#include "ui/side_panel.h"

#include <imgui.h>

namespace tovrin::ui {

void draw_menu_entries(std::span<const MenuEntry> entries, bool activate,
                       std::optional<std::uint32_t>& clicked) {
    int index = 0;
    for (const MenuEntry& entry : entries) {
        // Ids come from the position, so entries of one menu may share a label.
        ImGui::PushID(index++);
        switch (entry.kind) {
        case MenuEntryKind::Separator:
            ImGui::Separator();
            break;
        case MenuEntryKind::Label:
            ImGui::TextUnformatted(entry.label.c_str());
            break;
        case MenuEntryKind::Submenu:
            if (ImGui::BeginMenu(entry.label.c_str(), entry.enabled)) {
                draw_menu_entries(entry.entries, activate, clicked);
                ImGui::EndMenu();
            }
            break;
        case MenuEntryKind::Item:
            // The tick is only shown, not changed: the caller updates `checked` after the click.
            if (ImGui::MenuItem(entry.label.c_str(),
                                entry.hint.empty() ? nullptr : entry.hint.c_str(),
                                entry.checked.value_or(false), entry.enabled)) {
                clicked = entry.id;
            }
            // Asks about the item just drawn, so no other widget may come between. The enabled
            // test keeps Enter from choosing a greyed item.
            if (activate && entry.enabled && ImGui::IsItemFocused()) {
                clicked = entry.id;
            }
            if (!entry.hover_text.empty() && ImGui::IsItemHovered()) {
                ImGui::SetTooltip("%s", entry.hover_text.c_str());
            }
            break;
        }
        ImGui::PopID();
    }
}

MenuBarResult draw_menu_bar(const char* id, std::span<const MenuEntry> menus,
                            MenuBarRequest request) {
    MenuBarResult result;
    const auto contents = [&] {
        if (!ImGui::BeginMenuBar()) {
            return;
        }
        int index = 0;
        for (const MenuEntry& menu : menus) {
            ImGui::PushID(index);
            // Opened inside the same id scope as BeginMenu below, which finds the popup by that id
            // and label.
            if (request.open_first && index == 0) {
                ImGui::OpenPopup(menu.label.c_str());
            }
            if (ImGui::BeginMenu(menu.label.c_str(), menu.enabled)) {
                draw_menu_entries(menu.entries, request.activate, result.clicked);
                // `open` stays false here, so navigation goes off in the frame that closes the
                // menu.
                if (request.close || result.clicked) {
                    ImGui::CloseCurrentPopup();
                } else {
                    result.open = true;
                }
                ImGui::EndMenu();
            }
            ImGui::PopID();
            ++index;
        }
        ImGui::EndMenuBar();
    };
    // BeginMenuBar returns false without the MenuBar flag. `contents` fills `result` by reference,
    // and it is read right after this call.
    draw_side_panel(id, PanelEdge::Top, ImGui::GetFrameHeight(), 0, 0, contents,
                    ImGuiWindowFlags_MenuBar);
    // Keyboard navigation would move through every window's widgets and take the editor's
    // arrows, so it is on only while a menu is open and has the keyboard.
    ImGuiIO& io = ImGui::GetIO();
    if (result.open) {
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
    }
    return result;
}

} // namespace tovrin::ui
