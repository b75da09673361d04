/*
 * Draws the find bar as one top panel of one or two rows and gathers what the user did into a
 * FindBarActions for this frame. The two texts and the focus flags are references, so edits reach
 * the caller at once; toggles and buttons are only reported, and the caller applies them before
 * the next draw. The panel's height is worked out before its rows are drawn, so bar_height has to
 * agree with them.
 */
#include "ui/find_bar.h"

#include "ui/dialog.h"
#include "ui/side_panel.h"

#include <imgui.h>

namespace tovrin::ui {
namespace {

// Points.
constexpr float margin_x = 10;
constexpr float margin_y = 6;
// Passed on unscaled, because draw_text_field scales it itself.
constexpr float field_width = 220;

bool button(std::string_view label, std::string_view hover_text = {}) {
    const bool clicked = ImGui::Button(std::string(label).c_str());
    if (!hover_text.empty() && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", std::string(hover_text).c_str());
    }
    return clicked;
}

// A button drawn as pressed while `on`.
bool toggle(std::string_view label, bool on, std::string_view hover_text = {}) {
    if (on) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const bool clicked = button(label, hover_text);
    if (on) {
        ImGui::PopStyleColor();
    }
    return clicked;
}

// Follows ImGui's own button size, text plus padding on both sides, so that a button can be placed
// before it is drawn.
float button_width(std::string_view label) {
    return ImGui::CalcTextSize(std::string(label).c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
}

// In pixels. With a frame height of 20, spacing of 4 and a scale of 1, one row takes 20 + 12 = 32
// and two take 40 + 4 + 12 = 56.
float bar_height(bool replace_shown, float pixels_per_point) {
    const float rows = replace_shown ? 2.0f : 1.0f;
    return rows * ImGui::GetFrameHeight() + (rows - 1) * ImGui::GetStyle().ItemSpacing.y +
           2 * margin_y * pixels_per_point;
}

void draw_first_row(FindBarView& view, FindBarActions& actions) {
    // The field reports only Enter, so an edit is found by comparing with this copy.
    const std::string before = view.query;
    if (draw_text_field("find-field", view.query, field_width, view.focus_field, "Find")) {
        (ImGui::GetIO().KeyShift ? actions.previous : actions.next) = true;
        // Enter takes the keyboard from the field; asking for it again lets the user keep
        // stepping.
        view.focus_field = true;
    }
    actions.query_changed = view.query != before;
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    if (view.status_is_error) {
        draw_error_text(view.status);
    } else {
        ImGui::TextUnformatted(view.status.data(), view.status.data() + view.status.size());
    }
    ImGui::SameLine();
    // Added to what Shift+Enter may already have set above; a plain assignment would lose it.
    actions.previous |= button("Previous", view.previous_hint);
    ImGui::SameLine();
    const std::string next_hint = std::string(view.next_hint) + " or Enter";
    actions.next |= button("Next", next_hint);
    ImGui::SameLine();
    actions.toggle_match_case = toggle("Aa", view.match_case, "Match case");
    ImGui::SameLine();
    actions.toggle_whole_word = toggle("Whole word", view.whole_word);
    ImGui::SameLine();
    actions.toggle_regex = toggle(".*", view.regex, "Regular expression");

    const std::string_view row_button = view.replace_shown ? "Hide replace" : "Replace";
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float right = ImGui::GetWindowContentRegionMax().x;
    // With a right edge of 800, widths of 50 and 100 and spacing of 8, the pair starts at 800 - 50
    // - 8 - 100 = 642.
    const float row_button_x = right - button_width("Close") - spacing - button_width(row_button);
    ImGui::SameLine();
    // Only ever moves right: in a narrow window the pair follows the toggles instead of covering
    // them.
    if (ImGui::GetCursorPosX() < row_button_x) {
        ImGui::SetCursorPosX(row_button_x);
    }
    // This button can read "Replace" like the one in the replace row, and ImGui tells buttons
    // apart by label and id scope.
    ImGui::PushID("row");
    actions.toggle_replace_row = button(row_button);
    ImGui::PopID();
    ImGui::SameLine();
    actions.close = button("Close", "Esc");
}

void draw_replace_row(FindBarView& view, FindBarActions& actions) {
    if (draw_text_field("replace-field", view.replacement, field_width, view.focus_replace_field,
                        "Replace with")) {
        actions.replace = true;
        view.focus_replace_field = true;
    }
    ImGui::SameLine();
    actions.replace |= button("Replace");
    ImGui::SameLine();
    actions.replace_all = button("Replace all");
    if (view.regex) {
        ImGui::SameLine();
        ImGui::AlignTextToFramePadding();
        ImGui::TextDisabled("%s", std::string(replace_hint).c_str());
    }
}

} // namespace

FindBarActions draw_find_bar(FindBarView view) {
    FindBarActions actions;
    const float scale = view.pixels_per_point;
    draw_side_panel("find", PanelEdge::Top, bar_height(view.replace_shown, scale), margin_x * scale,
                    margin_y * scale, [&] {
                        draw_first_row(view, actions);
                        if (view.replace_shown) {
                            draw_replace_row(view, actions);
                        }
                    });
    return actions;
}

} // namespace tovrin::ui
