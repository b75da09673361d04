/*
 * Draws the tab strip into the current window with draw list shapes and invisible buttons, and
 * reports the clicks of the frame. draw_tab_strip asks tab_window which tabs to show and how wide,
 * draws them with draw_tab, adds scroll arrows and the tab list when they overflow, then the plus
 * and the gear. The scroll position comes in with the view and leaves, updated, in the clicks, so
 * a scroll shows from the next frame on if the caller hands it back. Selecting, closing and
 * opening tabs is left to the caller.
 */
#include "ui/tab_strip.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <imgui.h>
#include <numbers>

namespace tovrin::ui {
namespace {

// Lengths in points.
constexpr float tabs_left = 6;
constexpr float tab_gap = 4;
constexpr float tab_inset = 4;
constexpr float label_left = 12;
// Taken off a tab's width for the label: 12 points before it and 28 after it. The close area
// covers the stretch from 24 to 4 points before the tab's end, so 4 points stay free between them.
constexpr float label_room = 40;
constexpr float label_size = 13.5f;
constexpr float close_side = 20;
constexpr float close_from_end = 14;
constexpr float cross_side = 8;
constexpr float dot_radius = 4;

ImU32 rgb(int r, int g, int b) {
    return IM_COL32(r, g, b, 255);
}

struct StripColours {
    ImU32 hover;
    ImU32 close_hover;
    ImU32 current_fill;
    ImU32 accent;
    ImU32 strong_text;
    ImU32 normal_text;
    ImU32 disabled_text;
    ImU32 panel_fill;
};

StripColours strip_colours(bool dark) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec4 text = style.Colors[ImGuiCol_Text];
    const ImVec4 fill = style.Colors[ImGuiCol_WindowBg];
    // The style has one text colour; the other tabs' text sits between it and the fill.
    const auto mix = [](float a, float b) { return a + (b - a) * 0.3f; };
    const ImVec4 normal(mix(text.x, fill.x), mix(text.y, fill.y), mix(text.z, fill.z), 1.0f);
    return {.hover = dark ? rgb(34, 35, 39) : rgb(232, 232, 234),
            .close_hover = dark ? rgb(58, 60, 66) : rgb(216, 216, 220),
            .current_fill = dark ? rgb(30, 31, 34) : rgb(255, 255, 255),
            .accent = rgb(224, 108, 76),
            .strong_text = ImGui::GetColorU32(text),
            .normal_text = ImGui::GetColorU32(normal),
            .disabled_text = ImGui::GetColorU32(ImGuiCol_TextDisabled),
            .panel_fill = ImGui::GetColorU32(fill)};
}

void draw_cross(ImDrawList& draw, ImVec2 centre, float scale, ImU32 colour) {
    const float half = cross_side / 2 * scale;
    draw.AddLine({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}, colour,
                 1.4f * scale);
    draw.AddLine({centre.x - half, centre.y + half}, {centre.x + half, centre.y - half}, colour,
                 1.4f * scale);
}

void draw_plus(ImDrawList& draw, ImVec2 centre, float scale, ImU32 colour) {
    const float half = 6 * scale;
    draw.AddLine({centre.x - half, centre.y}, {centre.x + half, centre.y}, colour, 1.5f * scale);
    draw.AddLine({centre.x, centre.y - half}, {centre.x, centre.y + half}, colour, 1.5f * scale);
}

// Eight spokes, 45 degrees apart, run from radius 5 to 8.5, and the disc of radius 6 covers their
// inner ends. The hole is painted, not cut out, so `behind` must be the colour actually under the
// gear.
void draw_gear(ImDrawList& draw, ImVec2 centre, float scale, ImU32 colour, ImU32 behind) {
    for (int step = 0; step < 8; ++step) {
        const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 4;
        const ImVec2 direction(std::cos(angle), std::sin(angle));
        const auto at = [&](float radius) {
            return ImVec2(centre.x + direction.x * radius * scale,
                          centre.y + direction.y * radius * scale);
        };
        draw.AddLine(at(5), at(8.5f), colour, 2.2f * scale);
    }
    draw.AddCircleFilled(centre, 6 * scale, colour);
    draw.AddCircleFilled(centre, 2.8f * scale, behind);
}

// An area that senses primary clicks (and middle ones when asked), under an id of its own.
struct Sensed {
    bool hovered = false;
    bool clicked = false;
    bool middle_clicked = false;
    bool right_clicked = false;
};

// A tab's areas also take the middle button (close) and the right one (its menu).
Sensed sense(const char* id, ImVec2 min, ImVec2 max, bool on_tab = false) {
    // This moves the layout cursor, so callers place everything by coordinates. The area needs a
    // width and a height, since ImGui asserts on zero.
    ImGui::SetCursorScreenPos(min);
    ImGuiButtonFlags flags = ImGuiButtonFlags_MouseButtonLeft;
    if (on_tab) {
        flags |= ImGuiButtonFlags_MouseButtonMiddle | ImGuiButtonFlags_MouseButtonRight;
    }
    const bool pressed = ImGui::InvisibleButton(id, {max.x - min.x, max.y - min.y}, flags);
    // InvisibleButton tells that one of the enabled buttons was released on the area but not
    // which; the release events of this frame tell that.
    const bool by_middle = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Middle);
    const bool by_right = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
    return {.hovered = ImGui::IsItemHovered(),
            .clicked = pressed && !by_middle && !by_right,
            .middle_clicked = by_middle,
            .right_clicked = by_right};
}

// Built from the tab's id, not its index, so an area keeps its ImGui identity when tabs before it
// are closed. `kind` separates the areas of one tab, as in close7 and tab7.
std::string tab_id_text(const char* kind, std::uint64_t tab_id) {
    return kind + std::to_string(tab_id);
}

// What one frame of the strip works with: where it is, its colours and its font.
struct StripFrame {
    ImDrawList& draw;
    StripColours colours;
    float scale = 1;
    float top = 0;
    float bottom = 0;
    ImFont* font = nullptr;
    float font_size = 0;
};

struct TabClicks {
    bool select = false;
    bool close = false;
    bool menu = false;
};

TabClicks draw_tab(const StripFrame& strip, const TabStripTab& tab, bool current, float x,
                   float pitch) {
    const float scale = strip.scale;
    ImDrawList& draw = strip.draw;
    const StripColours& colours = strip.colours;
    // `pitch` includes the gap: at scale 1 with x = 6 and a pitch of 160 the tab spans 6 to 162,
    // and the next begins at 166. The inset applies at the top only, so the tab stands on the
    // strip's lower edge.
    const ImVec2 min(x, strip.top + tab_inset * scale);
    const ImVec2 max(x + pitch - tab_gap * scale, strip.bottom);
    const float cy = (min.y + max.y) / 2;
    const ImVec2 close_centre(max.x - close_from_end * scale, cy);
    const float close_half = close_side / 2 * scale;
    const ImVec2 close_min(close_centre.x - close_half, cy - close_half);
    const ImVec2 close_max(close_centre.x + close_half, cy + close_half);

    // The close area is sensed first, so that the tab under it does not take its clicks.
    const Sensed close =
        sense(tab_id_text("close", tab.tab_id).c_str(), close_min, close_max, true);
    const Sensed area = sense(tab_id_text("tab", tab.tab_id).c_str(), min, max, true);
    const bool hovered = area.hovered || close.hovered;

    if (current) {
        draw.AddRectFilled(min, max, colours.current_fill, 8 * scale, ImDrawFlags_RoundCornersTop);
        draw.AddLine({min.x + 8 * scale, min.y + 1 * scale}, {max.x - 8 * scale, min.y + 1 * scale},
                     colours.accent, 2.0f * scale);
    } else if (hovered) {
        draw.AddRectFilled({min.x, min.y + 2 * scale}, {max.x, max.y - 2 * scale}, colours.hover,
                           6 * scale);
    }

    const float label_width = max.x - min.x - label_room * scale;
    // The width is measured without limit or wrapping at the size used for drawing, or the cut
    // would not match the text on screen.
    const std::string label = fitted_label(tab.label, [&](std::string_view text) {
        return strip.font
                   ->CalcTextSizeA(strip.font_size, FLT_MAX, 0, text.data(),
                                   text.data() + text.size())
                   .x <= label_width;
    });
    draw.PushClipRect(min, max, true);
    draw.AddText(strip.font, strip.font_size, {x + label_left * scale, cy - strip.font_size / 2},
                 current ? colours.strong_text : colours.normal_text, label.c_str());
    draw.PopClipRect();
    if (area.hovered) {
        ImGui::SetTooltip("%s", tab.hover_text.c_str());
    }

    // What stands in the close place, first match wins: a filled cross under the mouse; a cross on
    // a hovered tab without changes; on the current tab a cross or, when unsaved, an accent dot;
    // on another unsaved tab a plain dot; otherwise nothing. A hovered unsaved tab thus keeps its
    // dot until the mouse reaches the close area.
    const bool clean = !tab.needs_saving;
    if (close.hovered) {
        draw.AddRectFilled(close_min, close_max, colours.close_hover, 4 * scale);
        draw_cross(draw, close_centre, scale, colours.strong_text);
    } else if (clean && hovered) {
        draw_cross(draw, close_centre, scale, colours.normal_text);
    } else if (current) {
        if (clean) {
            draw_cross(draw, close_centre, scale, colours.normal_text);
        } else {
            draw.AddCircleFilled(close_centre, dot_radius * scale, colours.accent);
        }
    } else if (!clean) {
        draw.AddCircleFilled(close_centre, dot_radius * scale, colours.normal_text);
    }
    return {.select = area.clicked && !close.clicked,
            .close = close.clicked || close.middle_clicked || area.middle_clicked,
            .menu = area.right_clicked || close.right_clicked};
}

enum class Arrow : std::uint8_t { Left, Right, Down };

void draw_arrow(ImDrawList& draw, ImVec2 centre, float scale, Arrow arrow, ImU32 colour) {
    const float a = 4 * scale;
    const float b = 2.5f * scale;
    switch (arrow) {
    case Arrow::Left:
        draw.AddTriangleFilled({centre.x - b, centre.y}, {centre.x + b, centre.y - a},
                               {centre.x + b, centre.y + a}, colour);
        return;
    case Arrow::Right:
        draw.AddTriangleFilled({centre.x + b, centre.y}, {centre.x - b, centre.y - a},
                               {centre.x - b, centre.y + a}, colour);
        return;
    case Arrow::Down:
        draw.AddTriangleFilled({centre.x - a, centre.y - b}, {centre.x + a, centre.y - b},
                               {centre.x, centre.y + b}, colour);
        return;
    }
}

// One of the buttons after the tabs: an arrow in a square that fills under the mouse.
bool overflow_button(const StripFrame& strip, const char* id, float x, Arrow arrow, bool enabled,
                     const char* tip) {
    const float scale = strip.scale;
    // The 2 points match the tabs: their inset of 4 at the top moves their middle down by half of
    // it.
    const float cy = (strip.top + strip.bottom) / 2 + 2 * scale;
    const float half = 12 * scale;
    const ImVec2 centre(x + half, cy);
    const ImVec2 min(centre.x - half, cy - 13 * scale);
    const ImVec2 max(centre.x + half, cy + 13 * scale);
    const Sensed button = sense(id, min, max);
    if (button.hovered && enabled) {
        strip.draw.AddRectFilled(min, max, strip.colours.hover, 6 * scale);
    }
    if (button.hovered) {
        ImGui::SetTooltip("%s", tip);
    }
    const ImU32 colour = enabled ? strip.colours.strong_text : strip.colours.disabled_text;
    draw_arrow(strip.draw, centre, scale, arrow, colour);
    return button.clicked && enabled;
}

constexpr const char* tab_list_popup = "tab-list";

// The list of every tab, under its button; the index of the tab chosen in it.
std::optional<std::size_t> draw_tab_list(const TabStripView& view, ImVec2 under) {
    const float scale = view.pixels_per_point;
    const ImGuiViewport& screen = *ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(under, ImGuiCond_Appearing, {1, 0});
    // At scale 1, a work area 1000 wide allows 480, one 300 wide allows 284. The outer max keeps
    // the upper limit from falling below the lower one, as at 180, where 164 becomes 200. The
    // height ends 8 points above the bottom of the work area but is allowed at least 60.
    ImGui::SetNextWindowSizeConstraints(
        {200 * scale, 0},
        {std::max(200 * scale, std::min(480 * scale, screen.WorkSize.x - 16 * scale)),
         std::max(60 * scale, screen.WorkPos.y + screen.WorkSize.y - under.y - 8 * scale)});
    if (!ImGui::BeginPopup(tab_list_popup)) {
        return std::nullopt;
    }
    std::optional<std::size_t> chosen;
    for (std::size_t index = 0; index < view.tabs.size(); ++index) {
        const TabStripTab& tab = view.tabs[index];
        const bool current = index == view.current;
        // Two tabs can share a label, so the tab's id tells their entries apart.
        ImGui::PushID(tab_id_text("listed", tab.tab_id).c_str());
        const std::string label =
            tab.needs_saving ? tab.label + std::string(unsaved_mark) : tab.label;
        if (ImGui::Selectable(label.c_str(), current)) {
            chosen = index;
        }
        // Only in the frame in which the popup appears; later it would fight the user's own
        // scrolling.
        if (current && ImGui::IsWindowAppearing()) {
            ImGui::SetScrollHereY(0.5f);
        }
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("%s", tab.hover_text.c_str());
        }
        ImGui::PopID();
    }
    ImGui::EndPopup();
    return chosen;
}

} // namespace

// Removes whole characters from the end until the rest and its dots fit. In "café" the last letter
// is two bytes: the inner loop takes the continuation byte, the next pop the lead byte, leaving
// "caf...". If nothing fits, the result is "..." all the same, so a caller with a hard limit must
// clip, as draw_tab does.
std::string fitted_label(std::string label, const std::function<bool(std::string_view)>& fits) {
    if (fits(label)) {
        return label;
    }
    while (!label.empty()) {
        while (!label.empty() && text::utf8::is_continuation(label.back())) {
            label.pop_back();
        }
        if (!label.empty()) {
            label.pop_back();
        }
        if (fits(label + "...")) {
            break;
        }
    }
    return label + "...";
}

TabStripClicks draw_tab_strip(const TabStripView& view) {
    const float scale = view.pixels_per_point;
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float left = origin.x;
    const float right = origin.x + ImGui::GetContentRegionAvail().x;
    const StripFrame strip{.draw = *ImGui::GetWindowDrawList(),
                           .colours = strip_colours(view.dark),
                           .scale = scale,
                           .top = origin.y,
                           .bottom = origin.y + tab_strip_height * scale,
                           .font = ImGui::GetFont(),
                           .font_size = label_size * scale};
    ImDrawList& draw = strip.draw;
    const StripColours& colours = strip.colours;
    TabStripClicks clicks;

    TabStripScroll scroll = view.scroll;
    const std::uint64_t current_tab =
        view.current < view.tabs.size() ? view.tabs[view.current].tab_id : 0;
    // Another tab has become current since `scroll` was stored: `free` is cleared, so tab_window
    // gets true as its last argument, while `first` remains the starting point.
    if (scroll.current_tab != current_tab) {
        scroll = {.first = scroll.first, .current_tab = current_tab, .free = false};
    }
    // In points, as the pitch that comes back is: 1000 pixels at scale 1.25 are 800 points, and
    // less 82 that leaves 718.
    const float room = (right - left) / scale - 30 - 34 - 18;
    const TabWindow window =
        tab_window(room, view.tabs.size(), view.current, scroll.first, !scroll.free);
    scroll.first = window.first;
    const float pitch = window.pitch * scale;

    float x = left + tabs_left * scale;
    const std::size_t shown_end = std::min(view.tabs.size(), window.first + window.fitting);
    for (std::size_t index = window.first; index < shown_end; ++index, x += pitch) {
        const TabClicks tab = draw_tab(strip, view.tabs[index], index == view.current, x, pitch);
        // A close wins over selection and menu. The indexes refer to view.tabs as passed in, so
        // the caller must use them before changing the list.
        if (tab.close) {
            clicks.close = index;
        } else if (tab.select) {
            clicks.select = index;
        } else if (tab.menu) {
            clicks.menu = index;
            clicks.menu_x = ImGui::GetMousePos().x;
            clicks.menu_y = ImGui::GetMousePos().y;
        }
    }

    if (window.overflow) {
        // Placed after room for `fitting` tabs rather than after the last one drawn: with 5 at a
        // pitch of 120 points that is 6 + 600 = 606 points from the left.
        x = left + (tabs_left + static_cast<float>(window.fitting) * window.pitch) * scale;
        // Arrows and wheel add up in `steps`. Five fitting tabs make a page of 4; with one or none
        // the max gives 1, so an arrow still moves and the unsigned subtraction can't wrap.
        int steps = 0;
        // The arrows move by all the tabs shown but one, which stays in view for orientation.
        const int page = static_cast<int>(std::max<std::size_t>(window.fitting, 2) - 1);
        if (overflow_button(strip, "scroll-left", x, Arrow::Left, window.first > 0,
                            "Scroll tabs left")) {
            steps -= page;
        }
        x += overflow_button_width * scale;
        if (overflow_button(strip, "scroll-right", x, Arrow::Right, shown_end < view.tabs.size(),
                            "Scroll tabs right")) {
            steps += page;
        }
        x += overflow_button_width * scale;
        if (overflow_button(strip, "tab-list-button", x, Arrow::Down, true, "All tabs")) {
            ImGui::OpenPopup(tab_list_popup);
        }
        x += overflow_button_width * scale;
        // Called in each frame with overflow, since a popup lives only as long as BeginPopup is
        // called for it. `x` is now the right edge of the list button, so the popup ends flush
        // with it; its choice replaces a selection made on a tab.
        if (const auto chosen = draw_tab_list(view, {x, strip.bottom})) {
            clicks.select = *chosen;
        }
        const ImGuiIO& io = ImGui::GetIO();
        const ImVec2 mouse = io.MousePos;
        // IsWindowHovered is false while the mouse is over the open list, so scrolling the list
        // does not move the tabs too.
        if (ImGui::IsWindowHovered() && mouse.x >= left && mouse.x < right &&
            mouse.y >= strip.top && mouse.y < strip.bottom) {
            steps += wheel_steps(io.MouseWheel, io.MouseWheelH);
        }
        scroll = scrolled(scroll, window, view.tabs.size(), steps);
    }
    clicks.scroll = scroll;

    const float cy2 = (strip.top + strip.bottom) / 2 + 2 * scale;
    const ImVec2 plus_centre(x + 15 * scale, cy2);
    const float plus_half = 13 * scale;
    const Sensed plus = sense("plus", {plus_centre.x - plus_half, cy2 - plus_half},
                              {plus_centre.x + plus_half, cy2 + plus_half});
    if (plus.hovered) {
        draw.AddRectFilled({plus_centre.x - plus_half, cy2 - plus_half},
                           {plus_centre.x + plus_half, cy2 + plus_half}, colours.hover, 6 * scale);
        ImGui::SetTooltip("New tab (Ctrl+N)");
    }
    draw_plus(draw, plus_centre, scale, colours.strong_text);
    clicks.new_tab = plus.clicked;

    const ImVec2 gear_centre(right - 21 * scale, cy2);
    const ImVec2 gear_min(gear_centre.x - 14 * scale, cy2 - 13 * scale);
    const ImVec2 gear_max(gear_centre.x + 14 * scale, cy2 + 13 * scale);
    const Sensed gear = sense("gear", gear_min, gear_max);
    // The fill stays while the settings are shown, and the hole of the gear takes the same colour.
    const bool gear_filled = gear.hovered || view.settings_shown;
    if (gear_filled) {
        draw.AddRectFilled(gear_min, gear_max, colours.hover, 6 * scale);
    }
    if (gear.hovered) {
        ImGui::SetTooltip("Settings");
    }
    draw_gear(draw, gear_centre, scale, colours.strong_text,
              gear_filled ? colours.hover : colours.panel_fill);
    clicks.gear = gear.clicked;
    return clicks;
}

} // namespace tovrin::ui
