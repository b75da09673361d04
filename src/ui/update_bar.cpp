/*
 * Lays out one frame of the update offer inside a side panel and returns the button pressed in
 * that frame. The panel's height is computed before its content is drawn, so the rows counted for
 * it have to match the rows the callback submits. The callback writes the choice through a
 * reference to a local, so it has to run before draw_side_panel returns.
 */
#include "ui/update_bar.h"

#include "ui/accent_button.h"
#include "ui/side_panel.h"
#include "ui/spinner.h"

#include <imgui.h>
#include <string>

namespace tovrin::ui {
namespace {

// Points.
constexpr float margin_x = 12;
constexpr float margin_y = 4;
constexpr float spinner_radius = 7;

void text(std::string_view value) {
    ImGui::TextUnformatted(value.data(), value.data() + value.size());
}

void spinner_here(float pixels_per_point) {
    const float radius = spinner_radius * pixels_per_point;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Centres the circle in a framed row: with a frame height of 20 and one pixel per point it
    // spans 3 to 17 below the cursor.
    const float top = at.y + (ImGui::GetFrameHeight() - 2 * radius) / 2;
    draw_spinner(ImVec2(at.x + radius, top + radius), radius, 2.5f * pixels_per_point);
    // Reserves the spinner's box in the layout, so that the text after SameLine starts to its
    // right.
    ImGui::Dummy(ImVec2(2 * radius, ImGui::GetFrameHeight()));
}

} // namespace

UpdateChoice draw_update_bar(const UpdateBarView& view) {
    const float rows = view.message ? 2.0f : 1.0f;
    // Each row's height includes the spacing after it, so the last one is taken off again. Two
    // rows of 20 with a spacing of 4 at one pixel per point give 48 - 4 + 8 = 52.
    const float height = rows * ImGui::GetFrameHeightWithSpacing() -
                         ImGui::GetStyle().ItemSpacing.y + 2 * margin_y * view.pixels_per_point;
    UpdateChoice choice = UpdateChoice::None;
    draw_side_panel("update", PanelEdge::Top, height, margin_x * view.pixels_per_point,
                    margin_y * view.pixels_per_point, [&] {
                        ImGui::AlignTextToFramePadding();
                        text("Tovrin Notepad " + std::string(view.version) + " is out.");
                        ImGui::SameLine();
                        text(view.notes);
                        ImGui::SameLine();
                        if (view.downloading) {
                            spinner_here(view.pixels_per_point);
                            ImGui::SameLine();
                            text("Updating...");
                        } else {
                            if (ImGui::Button("Not now")) {
                                choice = UpdateChoice::NotNow;
                            }
                            ImGui::SameLine();
                            if (draw_accent_button("Update and restart")) {
                                choice = UpdateChoice::UpdateAndRestart;
                            }
                        }
                        if (view.message) {
                            // This row has no button to give it height; the call makes it a full
                            // frame high, as counted above.
                            ImGui::AlignTextToFramePadding();
                            text(*view.message);
                        }
                    });
    return choice;
}

} // namespace tovrin::ui
