/*
 * Draws a modal dialog, plus a text field and an error line that the find bar uses too. Nothing is
 * kept here between frames: the caller calls draw_dialog in each frame until it gets an index, and
 * the popup opens itself on the first call. The contents, a button click, Escape and Enter all
 * feed one optional index, and setting it closes the popup.
 */
#include "ui/dialog.h"

#include "ui/accent_button.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <string>

namespace tovrin::ui {
namespace {

constexpr float content_width = 420.0f;
constexpr float title_size = 17.0f;
constexpr float gap_before_buttons = 8.0f;

// Key repeat is off, so a key held down counts once.
bool pressed(ImGuiKey key) {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false);
}

void text(std::string_view value) {
    ImGui::TextUnformatted(value.data(), value.data() + value.size());
}

const ImVec4 error_colour{224 / 255.0f, 85 / 255.0f, 85 / 255.0f, 1.0f};

std::optional<std::size_t> draw_buttons(std::span<const std::string_view> labels,
                                        bool accent_first) {
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            ImGui::SameLine();
        }
        const bool accented = accent_first && i == 0;
        if (accented ? draw_accent_button(labels[i])
                     : ImGui::Button(std::string(labels[i]).c_str())) {
            chosen = i;
        }
    }
    return chosen;
}

} // namespace

std::optional<std::size_t> draw_dialog(const DialogView& view) {
    const std::string id(view.id);
    // A call after the popup has closed opens it again, so the caller must stop calling once it
    // has an answer.
    if (!ImGui::IsPopupOpen(id.c_str())) {
        ImGui::OpenPopup(id.c_str());
    }
    // Lengths are points; the App keeps the global font scale at the monitor's pixels per point.
    const float scale = ImGui::GetIO().FontGlobalScale;
    // Placed anew each frame by its middle, because the automatic height can change with the
    // contents.
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowContentSize(ImVec2(content_width * scale, 0));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(id.c_str(), nullptr, flags)) {
        return std::nullopt;
    }
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + content_width * scale);
    // The window scale multiplies the global one, so the ratio is taken against the unscaled font:
    // a 14-point font gives 17 / 14, about 1.21. It is set back to 1 for the body.
    ImGui::SetWindowFontScale(title_size / ImGui::GetFont()->FontSize);
    text(view.title);
    ImGui::SetWindowFontScale(1.0f);
    text(view.body);
    ImGui::PopTextWrapPos();
    std::optional<std::size_t> chosen;
    if (view.contents && view.contents()) {
        chosen = 0;
    }
    ImGui::Dummy(ImVec2(0, gap_before_buttons * scale));
    // A click replaces the contents' choice of button 0.
    if (const auto clicked = draw_buttons(view.buttons, view.accent_first)) {
        chosen = clicked;
    }
    if (!chosen && view.escape_button && pressed(ImGuiKey_Escape)) {
        chosen = view.escape_button;
    }
    // Asked last: an Enter that the contents already took as button 0 does not also count as
    // enter_button, and Escape wins over Enter in the same frame.
    if (!chosen && view.enter_button &&
        (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter))) {
        chosen = view.enter_button;
    }
    if (chosen) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    return chosen;
}

bool draw_text_field(std::string_view id, std::string& text, float width, bool& focus_pending,
                     std::string_view hint) {
    if (focus_pending) {
        ImGui::SetKeyboardFocusHere();
    }
    ImGui::SetNextItemWidth(width * ImGui::GetIO().FontGlobalScale);
    const std::string label = std::string("##").append(id);
    const ImGuiID field = ImGui::GetID(label.c_str());
    // Read before the field is drawn, since drawing it can make it active.
    const bool had_keyboard = ImGui::GetActiveID() == field;
    const std::string hint_text(hint);
    const bool entered = ImGui::InputTextWithHint(label.c_str(), hint_text.c_str(), &text,
                                                  ImGuiInputTextFlags_EnterReturnsTrue |
                                                      ImGuiInputTextFlags_AutoSelectAll);
    // A field asked for again while it has the keyboard keeps its selection otherwise.
    if (focus_pending && had_keyboard) {
        if (ImGuiInputTextState* state = ImGui::GetInputTextState(field)) {
            state->SelectAll();
        }
    }
    // The focus arrives a frame or two after it is asked for, in a window that just appeared.
    if (ImGui::IsItemActive()) {
        // Until then the flag stays set, so the next call asks again.
        focus_pending = false;
    }
    return entered;
}

void draw_error_text(std::string_view value) {
    ImGui::PushStyleColor(ImGuiCol_Text, error_colour);
    text(value);
    ImGui::PopStyleColor();
}

} // namespace tovrin::ui
