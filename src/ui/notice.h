#pragma once

#include <string_view>

namespace tovrin::ui {

// The short notice: a framed label floating at the bottom centre of the window, above the
// panels, taking no input.
void draw_notice(std::string_view text);

} // namespace tovrin::ui
