/*
 * Fills an ImGui button with the accent colour in all three button states and white text, popping
 * the same four colours before the click is returned.
 */
#include "ui/accent_button.h"

#include <string>

namespace tovrin::ui {

bool draw_accent_button(std::string_view label) {
    ImGui::PushStyleColor(ImGuiCol_Button, accent_colour);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, accent_colour);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, accent_colour);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
    const bool clicked = ImGui::Button(std::string(label).c_str());
    ImGui::PopStyleColor(4);
    return clicked;
}

} // namespace tovrin::ui
