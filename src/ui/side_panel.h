#pragma once
// Panels along the top and bottom edges of the window. Each takes its height off the work
// area for the rest of the frame, so panels drawn later and the central panel fill what is
// left; the toolkit resets the work area when the next frame begins.

#include <functional>
#include <imgui.h>
#include <string_view>

namespace tovrin::ui {

enum class PanelEdge { Top, Bottom };

// A panel of `height` pixels (margins included) across the whole window along `edge`, with
// `contents` drawn inside it `margin_x` pixels from the left and right edges and `margin_y`
// from the top and bottom. Its fill is the style's window background.
void draw_side_panel(std::string_view id, PanelEdge edge, float height, float margin_x,
                     float margin_y, const std::function<void()>& contents,
                     ImGuiWindowFlags extra_flags = 0);

} // namespace tovrin::ui
