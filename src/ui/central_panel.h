#pragma once
// The area below and above the panels, which the editor, the loading view or the settings page
// fills.

#include <functional>
#include <string_view>

namespace tovrin::ui {

// Draws the central panel over the whole window area that no panel has taken, with `contents`
// drawn inside it.
void draw_central_panel(std::string_view id, const std::function<void()>& contents);

} // namespace tovrin::ui
