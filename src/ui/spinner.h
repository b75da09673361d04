#pragma once
// The busy indicator: an arc that turns while work goes on elsewhere.

#include <imgui.h>

namespace tovrin::ui {

// Draws the arc around `centre` (screen pixels) into the current window.
void draw_spinner(ImVec2 centre, float radius, float thickness);

} // namespace tovrin::ui
