/*
 * Shows the question in a top side panel and hands back the answer given in this frame. The panel
 * runs the lambda before it returns, so `choice` is already set when it is read; without a press
 * it stays None.
 */
#include "ui/reload_bar.h"

#include "ui/side_panel.h"

#include <imgui.h>

namespace tovrin::ui {
namespace {

// Points.
constexpr float margin_x = 12;
constexpr float margin_y = 4;

} // namespace

float reload_bar_height(float pixels_per_point) {
    // The frame height is already in pixels, the margins are points. A 20-pixel frame at 1.5 gives
    // 20 + 2 * 4 * 1.5 = 32.
    return ImGui::GetFrameHeight() + 2 * margin_y * pixels_per_point;
}

ReloadChoice draw_reload_bar(float pixels_per_point) {
    ReloadChoice choice = ReloadChoice::None;
    draw_side_panel("disk", PanelEdge::Top, reload_bar_height(pixels_per_point),
                    margin_x * pixels_per_point, margin_y * pixels_per_point, [&] {
                        ImGui::AlignTextToFramePadding();
                        ImGui::TextUnformatted("This file was changed by another program.");
                        ImGui::SameLine();
                        if (ImGui::Button("Load the new version")) {
                            choice = ReloadChoice::LoadNewVersion;
                        }
                        ImGui::SameLine();
                        if (ImGui::Button("Keep mine")) {
                            choice = ReloadChoice::KeepMine;
                        }
                    });
    return choice;
}

} // namespace tovrin::ui
