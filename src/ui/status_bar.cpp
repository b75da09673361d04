/*
 * Draws the status bar as one line in the current window and returns what was chosen in that
 * frame. The left texts go first; the width of the right-hand items is then added up before any of
 * them is drawn, so that they can end at the right edge. Nothing is applied here: the encoding,
 * the line ending and the zoom reset come back in StatusBarChoice for the caller.
 */
#include "ui/status_bar.h"

#include <algorithm>
#include <imgui.h>
#include <span>
#include <string_view>

namespace tovrin::ui {
namespace {

constexpr float item_gap = 18;

void label(std::string_view text) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

// A button that looks like a label and opens a menu above itself; returns the entry chosen.
template <class Value>
std::optional<Value> menu_button(const char* id, std::string_view title, std::string_view heading,
                                 std::span<const Value> values, Value current) {
    const ImVec4 clear(0, 0, 0, 0);
    ImGui::PushStyleColor(ImGuiCol_Button, clear);
    // The ID keeps the button apart from others with the same title. It is popped before
    // OpenPopup, because OpenPopup and BeginPopup must see the same ID stack to mean the same
    // popup.
    ImGui::PushID(id);
    const bool clicked = ImGui::Button(std::string(title).c_str());
    ImGui::PopID();
    ImGui::PopStyleColor();
    if (clicked) {
        ImGui::OpenPopup(id);
    }
    std::optional<Value> chosen;
    // The pivot {0, 1} puts the popup's bottom left corner on the button's top left corner, so it
    // grows upwards.
    ImGui::SetNextWindowPos(ImGui::GetItemRectMin(), ImGuiCond_Appearing, {0.0f, 1.0f});
    if (ImGui::BeginPopup(id)) {
        label(heading);
        for (const Value value : values) {
            if (ImGui::Selectable(std::string(tovrin::encoding::label(value)).c_str(),
                                  value == current)) {
                chosen = value;
            }
        }
        ImGui::EndPopup();
    }
    return chosen;
}

float button_width(std::string_view title) {
    return ImGui::CalcTextSize(title.data(), title.data() + title.size()).x +
           2 * ImGui::GetStyle().FramePadding.x;
}

} // namespace

float status_bar_height(float pixels_per_point) {
    return ImGui::GetFrameHeight() + 2 * status_bar_margin_y * pixels_per_point;
}

StatusBarChoice draw_status_bar(const StatusBarView& view) {
    const float gap = item_gap * view.pixels_per_point;
    StatusBarChoice choice;
    ImGui::AlignTextToFramePadding();
    const DocumentStatus* document = view.document ? &*view.document : nullptr;
    if (document) {
        label(document->position);
        if (document->selection) {
            ImGui::SameLine(0, gap);
            label(*document->selection);
        }
        ImGui::SameLine(0, gap);
        label(document->counts);
    } else {
        label(opening_text);
    }

    const std::string zoom = std::to_string(view.zoom) + "%";
    float right_width = ImGui::CalcTextSize(zoom.c_str()).x;
    if (document) {
        right_width += button_width(tovrin::encoding::label(document->encoding)) +
                       button_width(tovrin::encoding::label(document->eol)) + 2 * gap;
    }
    // The first SameLine only finds where the left texts end. With that at 300 and a right width
    // of 220, a content edge of 800 gives 580; an edge of 450 would give 230, so 300 wins and the
    // two sides don't overlap.
    ImGui::SameLine(0, gap);
    ImGui::SameLine(
        std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - right_width));
    if (document) {
        choice.encoding = menu_button<encoding::Encoding>(
            "encoding", tovrin::encoding::label(document->encoding), "Save with encoding",
            encoding::all_encodings, document->encoding);
        ImGui::SameLine(0, gap);
        choice.eol = menu_button<encoding::Eol>("eol", tovrin::encoding::label(document->eol),
                                                "Line endings", encoding::all_eols, document->eol);
        ImGui::SameLine(0, gap);
    }
    label(zoom);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Click to reset zoom");
    }
    choice.reset_zoom = ImGui::IsItemClicked(ImGuiMouseButton_Left);
    return choice;
}

} // namespace tovrin::ui
