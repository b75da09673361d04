#pragma once
// The window under every panel: fixed in place, without decoration, corners or border, never
// brought in front of the windows that float over it.

#include <functional>
#include <imgui.h>
#include <string_view>

namespace tovrin::ui {

// Positions and sizes in pixels; `padding` lies between the window's edges and `contents`.
// `extra_flags` adds to the panel's own flags (a menu bar, for one).
void draw_panel_window(std::string_view id, ImVec2 position, ImVec2 size, ImVec2 padding,
                       const std::function<void()>& contents, ImGuiWindowFlags extra_flags = 0);

} // namespace tovrin::ui
