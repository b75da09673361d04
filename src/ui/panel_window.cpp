/*
 * Opens a fixed window, runs `contents` inside it and closes it. Position, size and style are
 * queued before Begin, which takes them up; the four style values are popped before `contents`
 * runs, so widgets and popups inside keep the usual style.
 */
#include "ui/panel_window.h"

#include <string>

namespace tovrin::ui {

void draw_panel_window(std::string_view id, ImVec2 position, ImVec2 size, ImVec2 padding,
                       const std::function<void()>& contents, ImGuiWindowFlags extra_flags) {
    ImGui::SetNextWindowPos(position);
    ImGui::SetNextWindowSize(size);
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNavFocus |
        ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
    // ImGui's default minimum of 32 by 32 pixels would make a thinner bar taller than asked.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    ImGui::Begin(std::string(id).c_str(), nullptr, flags | extra_flags);
    ImGui::PopStyleVar(4);
    contents();
    ImGui::End();
}

} // namespace tovrin::ui
