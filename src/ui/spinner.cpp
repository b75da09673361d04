#include "ui/spinner.h"

#include <numbers>

namespace tovrin::ui {
namespace {

// Turns per second, and how much of the circle the arc covers.
constexpr double spinner_speed = 0.8;
constexpr float arc_share = 0.75f;

} // namespace

void draw_spinner(ImVec2 centre, float radius, float thickness) {
    constexpr float full_turn = 2.0f * std::numbers::pi_v<float>;
    const double turns = ImGui::GetTime() * spinner_speed;
    const float start = static_cast<float>(turns - static_cast<long long>(turns)) * full_turn;
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    draw_list->PathArcTo(centre, radius, start, start + arc_share * full_turn, 32);
    draw_list->PathStroke(ImGui::GetColorU32(ImGuiCol_Text), false, thickness);
}

} // namespace tovrin::ui
