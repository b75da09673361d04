/*
 * Draws the settings page afresh in each frame and answers what the user pressed.
 * draw_settings_page opens a scrolling child, places a column in it and lays out six framed
 * sections; each section builds a Flow at its inner left edge and hands it to the function that
 * draws the controls. Settings are written straight through the reference in the view, while
 * buttons and links come back in SettingsPageChoice for the caller to carry out. Layout constants
 * are in points and become pixels through scale(); page_column works in points throughout.
 */
#include "ui/settings_page.h"

#include "ui/accent_button.h"
#include "ui/spinner.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tovrin::ui {
namespace {

// Lengths in points; the App keeps the global font scale at the monitor's pixels per point.
constexpr float max_content_width = 760.0f;
constexpr float min_left_margin = 16.0f;
constexpr float max_left_margin = 127.0f;
constexpr float right_margin = 16.0f;
constexpr float bottom_margin = 24.0f;
constexpr float section_margin = 14.0f;
constexpr float section_rounding = 10.0f;
constexpr float step_control_width = 190.0f;
// Narrower than this, a step's text would break after every word: its button goes under it.
constexpr float min_step_text_width = 150.0f;
constexpr float icon_size = 48.0f;
constexpr float spinner_radius = 8.0f;

float scale() {
    return ImGui::GetIO().FontGlobalScale;
}

void space(float points) {
    ImGui::Dummy(ImVec2(0, points * scale()));
}

// Passing both ends lets the view lack a terminating zero, and percent signs are printed as they
// are. The text breaks at the wrap position that a section pushes.
void text(std::string_view value) {
    ImGui::TextUnformatted(value.data(), value.data() + value.size());
}

void weak_text(std::string_view value) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    text(value);
    ImGui::PopStyleColor();
}

// `size` is in points. The window's font scale multiplies the font's own size and the global
// scale, so dividing by FontSize leaves size * scale() pixels: for a font of 20, a size of 15
// gives a factor of 0.75. The factor goes back to 1 afterwards, or later text in the window would
// keep it.
void sized_text(std::string_view value, float size) {
    ImGui::SetWindowFontScale(size / ImGui::GetFont()->FontSize);
    text(value);
    ImGui::SetWindowFontScale(1.0f);
}

bool button(std::string_view label) {
    return ImGui::Button(std::string(label).c_str());
}

float text_width(std::string_view value) {
    return ImGui::CalcTextSize(value.data(), value.data() + value.size()).x;
}

float button_width(std::string_view label) {
    return text_width(label) + 2 * ImGui::GetStyle().FramePadding.x;
}

float checkbox_width(std::string_view label) {
    return ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x + text_width(label);
}

// The controls of a section flow from left to right and go on in the next line where the
// section's frame ends: no control crosses it, whatever the window's width.
class Flow {
public:
    // Build it while the cursor stands at the left edge of the contents: the right limit is fixed
    // here in screen pixels. With the cursor at 116 and a width of 600 it is 716.
    explicit Flow(float inner_width) : right_(ImGui::GetCursorScreenPos().x + inner_width) {}

    // Puts what comes next, `width` pixels wide, beside the last item when it fits there.
    void beside(float width) const {
        // Measures from the last item submitted, so it must be called right after that item. If
        // that ends at 500 with a spacing of 8 and the limit is 716, a width of 200 reaches 708
        // and stays on the line; 220 would reach 728, so nothing is done and ImGui starts the next
        // line by itself.
        const float after = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
        if (after + width <= right_) {
            ImGui::SameLine();
        }
    }

    // The room from the cursor to the frame, for an item that can be narrower than it likes.
    float room() const { return std::max(1.0f, right_ - ImGui::GetCursorScreenPos().x); }

    // A field `wanted` pixels wide, or as wide as the rest of the line allows.
    void field_width(float wanted) const { ImGui::SetNextItemWidth(std::min(wanted, room())); }

private:
    float right_;
};

// A check box whose label breaks into lines where it is wider than the room left; the label
// toggles the box as its own label would.
bool checkbox(const Flow& flow, std::string_view label, bool& value) {
    const std::string name(label);
    if (checkbox_width(label) <= flow.room()) {
        return ImGui::Checkbox(name.c_str(), &value);
    }
    bool changed = ImGui::Checkbox(("##" + name).c_str(), &value);
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::AlignTextToFramePadding();
    ImGui::TextWrapped("%s", name.c_str());
    // Refers to the wrapped text, the last item submitted. The box handles its own clicks, so one
    // click can't toggle the value twice.
    if (ImGui::IsItemClicked()) {
        value = !value;
        changed = true;
    }
    return changed;
}

// A heading, then the controls in a rounded frame `width` pixels wide.
template <typename Controls>
void section(std::string_view heading, float width, Controls&& controls) {
    sized_text(heading, 15.0f);
    const float margin = section_margin * scale();
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    // The frame belongs behind the controls, but its height is known only after they are laid out.
    // The controls therefore go to channel 1, the fill to channel 0, and the merge puts channel 0
    // underneath. ImGui does not support nested splits, so `controls` must not split this draw
    // list again.
    draw_list->ChannelsSplit(2);
    draw_list->ChannelsSetCurrent(1);
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(top_left.x + margin, top_left.y + margin));
    const float inner_width = width - 2 * margin;
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + inner_width);
    // The fields' own fill would vanish into the frame's.
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImGui::GetStyleColorVec4(ImGuiCol_WindowBg));
    controls(Flow(inner_width), inner_width);
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    // EndGroup turned all the controls into one item, whose bottom edge sets the height of the
    // frame.
    const ImVec2 bottom_right(top_left.x + width, ImGui::GetItemRectMax().y + margin);
    draw_list->ChannelsSetCurrent(0);
    draw_list->AddRectFilled(top_left, bottom_right, ImGui::GetColorU32(ImGuiCol_PopupBg),
                             section_rounding * scale());
    draw_list->ChannelsMerge();
    ImGui::SetCursorScreenPos(ImVec2(top_left.x, bottom_right.y));
    // Moving the cursor alone does not extend the window's contents; an item of the frame's width
    // makes the surrounding group and the scroll area include the margin.
    ImGui::Dummy(ImVec2(width, 0));
    space(8);
    space(6);
}

// Draws one selectable for `value`; a click stores it in `bound` and returns true, even when that
// value was already chosen. Both parameters must deduce the same type, which is why callers build
// a std::string or a std::optional for the last argument.
template <typename Value>
bool choice(std::string_view label, Value& bound, Value value) {
    const std::string name(label);
    // Without an explicit size a selectable fills the rest of the line, and the themes could not
    // stand side by side.
    if (ImGui::Selectable(name.c_str(), bound == value, 0, ImGui::CalcTextSize(name.c_str()))) {
        bound = value;
        return true;
    }
    return false;
}

void appearance(const Flow& flow, persist::Settings& settings,
                std::span<const std::string_view> fonts) {
    text("Theme");
    for (const persist::Theme theme : persist::all_themes) {
        const std::string_view theme_name = name(theme);
        flow.beside(text_width(theme_name));
        choice(theme_name, settings.theme, theme);
    }
    text("Font");
    flow.beside(220 * scale());
    flow.field_width(220 * scale());
    if (ImGui::BeginCombo("##font", settings.font.c_str())) {
        for (const std::string_view font : fonts) {
            std::string chosen = settings.font;
            if (choice(font, chosen, std::string(font))) {
                settings.font = std::move(chosen);
            }
        }
        ImGui::EndCombo();
    }
    // Label and field are measured as one piece, so that the line does not break between them.
    flow.beside(text_width("Size") + ImGui::GetStyle().ItemSpacing.x + 90 * scale());
    text("Size");
    ImGui::SameLine();
    flow.field_width(90 * scale());
    ImGui::DragFloat("##size", &settings.font_size, 0.25f, persist::min_font_size,
                     persist::max_font_size, "%g pt", ImGuiSliderFlags_AlwaysClamp);
    text("Zoom");
    ImGui::SameLine();
    flow.field_width(260 * scale());
    // The slider goes in steps of 5; a zoom step elsewhere may have left any whole percentage,
    // which it shows as it is until the user moves it.
    float zoom = static_cast<float>(settings.zoom);
    if (ImGui::SliderFloat("##zoom", &zoom, static_cast<float>(persist::min_zoom),
                           static_cast<float>(persist::max_zoom), "%.0f%%",
                           ImGuiSliderFlags_AlwaysClamp)) {
        // Runs only when the slider moved. 97 / 5 is 19.4, which rounds to 19 and gives 95; 98
        // gives 100.
        settings.zoom = static_cast<std::uint32_t>(std::round(zoom / 5.0f) * 5.0f);
    }
    checkbox(flow, "Show the status bar", settings.status_bar);
}

void editor(const Flow& flow, persist::Settings& settings) {
    checkbox(flow, "Word wrap (long lines continue on the next row)", settings.word_wrap);
    checkbox(flow, "Line numbers", settings.line_numbers);
    checkbox(flow, "Highlight the line with the cursor", settings.highlight_line);
    checkbox(flow, "Show spaces and tabs", settings.show_whitespace);
    checkbox(flow, "Keep the indentation on a new line", settings.auto_indent);
    checkbox(flow, "Blinking cursor", settings.caret_blink);
    checkbox(flow, "Check spelling in new tabs and .txt files", settings.spell_check);
    text("Tab width");
    ImGui::SameLine();
    flow.field_width(90 * scale());
    // DragScalar takes the value and both limits as untyped pointers, so all three must be 64-bit
    // unsigned to match ImGuiDataType_U64 and %llu.
    ImGui::DragScalar("##tabwidth", ImGuiDataType_U64, &settings.tab_width, 0.25f,
                      &persist::min_tab_width, &persist::max_tab_width, "%llu",
                      ImGuiSliderFlags_AlwaysClamp);
    constexpr std::string_view spaces = "Insert spaces instead of tabs";
    flow.beside(checkbox_width(spaces));
    checkbox(flow, spaces, settings.tabs_as_spaces);
}

void files(const Flow& flow, persist::Settings& settings) {
    checkbox(flow, "Reopen my tabs when I start the app, including unsaved text",
             settings.restore_session);
    weak_text("With this on, closing the window never asks about unsaved changes: they're kept "
              "and come back next time.");
    text("New files use");
    flow.beside(170 * scale());
    flow.field_width(170 * scale());
    if (ImGui::BeginCombo("##newenc", std::string(label(settings.new_file_encoding)).c_str())) {
        for (const encoding::Encoding encoding : encoding::all_encodings) {
            choice(label(encoding), settings.new_file_encoding, encoding);
        }
        ImGui::EndCombo();
    }
    flow.beside(170 * scale());
    constexpr std::string_view system_default = "System default";
    const auto& eol = settings.new_file_eol;
    flow.field_width(170 * scale());
    if (ImGui::BeginCombo("##neweol", std::string(eol ? label(*eol) : system_default).c_str())) {
        choice(system_default, settings.new_file_eol, std::optional<encoding::Eol>());
        for (const encoding::Eol each : encoding::all_eols) {
            choice(label(each), settings.new_file_eol, std::optional(each));
        }
        ImGui::EndCombo();
    }
}

void spinner_here() {
    const float radius = spinner_radius * scale();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // draw_spinner only adds to the draw list; the dummy below claims its square, 16 points a
    // side, so that later items don't land on it.
    draw_spinner(ImVec2(at.x + radius, at.y + radius), radius, 2.5f * scale());
    ImGui::Dummy(ImVec2(2 * radius, 2 * radius));
}

// One step: its title and text on the left and its control in a column on the right, or under
// the text where the row is too narrow for both.
std::optional<StepAction> step_row(const NotepadStep& step, float width, float control_width) {
    // At scale 1, a row of 600 with a control column of 190 leaves 410 for the text; a row of 330
    // leaves 140, less than 150, and is stacked.
    const float text_room = width - control_width;
    const bool stacked = text_room < min_step_text_width * scale();
    const float row_x = ImGui::GetCursorPosX();
    const float row_left = ImGui::GetCursorScreenPos().x;
    // Title and text form one group, so SameLine puts the control level with the title instead of
    // with the last line of text.
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(row_x + (stacked ? width : text_room));
    text(step.title);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped("%.*s", static_cast<int>(step.text.size()), step.text.data());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    if (!stacked) {
        // Placed on the screen: SameLine's offset would count the page's indent twice.
        ImGui::SameLine();
        ImGui::SetCursorScreenPos({row_left + text_room + ImGui::GetStyle().ItemSpacing.x,
                                   ImGui::GetCursorScreenPos().y});
    }
    if (step.button.empty()) {
        spinner_here();
        return std::nullopt;
    }
    ImGui::BeginDisabled(!step.enabled);
    const bool pressed = button(step.button);
    ImGui::EndDisabled();
    return pressed ? std::optional(step.action) : std::nullopt;
}

std::optional<StepAction> notepad_steps(const SettingsPageView& view, float width) {
    // The copies are cheap, as the texts are views into storage that must outlive the call. The
    // uninstall row joins the list here, so it shares the column and the spacing of the four
    // steps.
    std::vector<NotepadStep> rows(view.steps.begin(), view.steps.end());
    if (view.uninstall) {
        rows.push_back(*view.uninstall);
    }
    // The column takes the widest button, so that none reaches past the frame.
    float control_width = step_control_width * scale();
    // The button starts one item spacing into its column, and the second spacing stays free at the
    // right. With a spacing of 8 and a button of 200 the column is 216, wider than 190.
    for (const NotepadStep& step : rows) {
        control_width = std::max(control_width,
                                 button_width(step.button) + 2 * ImGui::GetStyle().ItemSpacing.x);
    }
    std::optional<StepAction> chosen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            space(6);
        }
        if (const auto pressed = step_row(rows[i], width, control_width)) {
            chosen = pressed;
        }
    }
    if (view.job_running) {
        spinner_here();
        ImGui::SameLine();
        text("Working...");
    }
    if (!view.closing_note.empty()) {
        weak_text(view.closing_note);
    }
    return chosen;
}

// Whether "Check now" was pressed.
bool updates(const Flow& flow, persist::Settings& settings, bool check_running,
             std::optional<std::string_view> message) {
    checkbox(flow, "Check for updates automatically (once a day)", settings.check_updates);
    ImGui::BeginDisabled(check_running);
    const bool pressed = button("Check now");
    ImGui::EndDisabled();
    if (message) {
        // The cursor already stands on the next line, so room() is the full width here. For a
        // longer message the width asked for is capped to that, which cannot fit beside the
        // button, so it wraps on lines of its own; a short one goes beside.
        flow.beside(std::min(text_width(*message), flow.room()));
        ImGui::AlignTextToFramePadding();
        ImGui::TextWrapped("%.*s", static_cast<int>(message->size()), message->data());
    }
    return pressed;
}

bool link(std::string_view label) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, accent_colour);
    const bool clicked = button(label);
    ImGui::PopStyleColor(2);
    if (ImGui::IsItemHovered()) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    return clicked;
}

std::optional<PageLink> about(const Flow& flow, std::string_view version, ImTextureID icon) {
    const ImVec2 size(icon_size * scale(), icon_size * scale());
    if (icon != nullptr) {
        ImGui::Image(icon, size);
    } else {
        // Keeps the icon's place, so the texts beside it don't shift when there is no texture.
        ImGui::Dummy(size);
    }
    ImGui::SameLine();
    ImGui::BeginGroup();
    sized_text("Tovrin Notepad " + std::string(version), 16.0f);
    text("Fast, lightweight notepad. No AI, no account, no bloat.");
    weak_text("Free software under the MIT License, made by the Tovrin Notepad authors.");
    ImGui::EndGroup();
    std::optional<PageLink> chosen;
    if (link("Website")) {
        chosen = PageLink::WebSite;
    }
    flow.beside(button_width("Source code on GitHub"));
    if (link("Source code on GitHub")) {
        chosen = PageLink::Source;
    }
    flow.beside(button_width("Report a problem"));
    if (link("Report a problem")) {
        chosen = PageLink::Problems;
    }
    space(4);
    if (draw_accent_button("Support me on Patreon")) {
        chosen = PageLink::Support;
    }
    weak_text(
        "Tovrin Notepad stays free. Support on Patreon helps me keep working on my projects.");
    return chosen;
}

} // namespace

// Works in points. 1000 gives a width of 760 and a left margin of 240 / 2 = 120. 700 leaves no
// margin, so left becomes 16 and the width 700 - 16 - 16 = 668. At 1200 the margin of 220 is cut
// to 127, so in a wide window the column stands left of the centre. Under 32 the width is 0, not
// negative.
PageColumn page_column(float available_width) {
    const float width = std::min(available_width, max_content_width);
    const float left =
        std::clamp(std::trunc((available_width - width) / 2), min_left_margin, max_left_margin);
    return {.left = left,
            .width = std::max(0.0f, std::min(width, available_width - left - right_margin))};
}

SettingsPageChoice draw_settings_page(const SettingsPageView& view) {
    SettingsPageChoice chosen;
    ImGui::BeginChild("settings");
    space(14);
    const float s = scale();
    const PageColumn column = page_column(ImGui::GetContentRegionAvail().x / s);
    const float width = column.width * s;
    ImGui::Indent(column.left * s);
    ImGui::BeginGroup();
    if (button("Back to editor")) {
        chosen.back = true;
    }
    ImGui::SameLine();
    sized_text("Settings", 20.0f);
    space(10);
    space(6);
    persist::Settings& settings = view.settings;
    section("Appearance", width,
            [&](const Flow& flow, float) { appearance(flow, settings, view.fonts); });
    section("Editor", width, [&](const Flow& flow, float) { editor(flow, settings); });
    section("Files", width, [&](const Flow& flow, float) { files(flow, settings); });
    section("Make it your notepad", width,
            [&](const Flow&, float inner) { chosen.step = notepad_steps(view, inner); });
    section("Updates", width, [&](const Flow& flow, float) {
        chosen.check_now = updates(flow, settings, view.update_check_running, view.update_message);
    });
    section("About", width,
            [&](const Flow& flow, float) { chosen.link = about(flow, view.version, view.icon); });
    space(bottom_margin);
    ImGui::EndGroup();
    ImGui::Unindent(column.left * s);
    ImGui::EndChild();
    return chosen;
}

} // namespace tovrin::ui
