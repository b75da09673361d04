/*
 * Stacks a spinner, a label and a progress bar in the current window by absolute screen positions,
 * with y moving down as each is placed. The block's height is summed first so that it can be
 * centred.
 */
#include "ui/loading_view.h"

#include "ui/spinner.h"

#include <algorithm>
#include <imgui.h>

namespace tovrin::ui {
namespace {

constexpr const char* label = "Opening a big file...";
// Lengths in points.
constexpr float spinner_radius = 12.0f;
constexpr float spinner_thickness = 3.0f;
constexpr float gap = 12.0f;
constexpr float bar_width = 260.0f;
constexpr float bar_height = 8.0f;

} // namespace

void draw_loading_view(float read_fraction) {
    // Lengths are points; the App keeps the global font scale at the monitor's pixels per point.
    const float scale = ImGui::GetIO().FontGlobalScale;
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 space = ImGui::GetContentRegionAvail();
    const ImVec2 text_size = ImGui::CalcTextSize(label);
    const float radius = spinner_radius * scale;
    // At scale 1 with a label 16 high this is 24 + 12 + 16 + 12 + 8 = 72, so in a space 272 high
    // the block starts 100 below the origin.
    const float height = 2 * radius + gap * scale + text_size.y + gap * scale + bar_height * scale;
    const float centre_x = origin.x + space.x * 0.5f;
    // A space shorter than the block puts it at the top instead of starting above the origin.
    float y = origin.y + std::max(0.0f, (space.y - height) * 0.5f);

    draw_spinner({centre_x, y + radius}, radius, spinner_thickness * scale);
    y += 2 * radius + gap * scale;
    ImGui::SetCursorScreenPos({centre_x - text_size.x * 0.5f, y});
    ImGui::TextUnformatted(label);
    y += text_size.y + gap * scale;
    const float width = std::min(bar_width * scale, space.x);
    ImGui::SetCursorScreenPos({centre_x - width * 0.5f, y});
    ImGui::ProgressBar(std::clamp(read_fraction, 0.0f, 1.0f), {width, bar_height * scale}, "");
}

} // namespace tovrin::ui
