#pragma once
// The program's accent colour (224, 108, 76) and the button filled with it, in white text:
// the answer a dialog proposes, and the support button of the About block.

#include <imgui.h>
#include <string_view>

namespace tovrin::ui {

inline const ImVec4 accent_colour{224 / 255.0f, 108 / 255.0f, 76 / 255.0f, 1.0f};

bool draw_accent_button(std::string_view label);

} // namespace tovrin::ui
