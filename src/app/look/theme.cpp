/*
 * Builds the light and dark looks and puts the chosen one into ImGui's global style.
 * ThemeState::apply compares the request with what it applied last, and on a difference replaces
 * the whole style, scales it and keeps the matching visuals for widgets that read them directly.
 * It needs a current ImGui context.
 */
#include "app/look/theme.h"

namespace tovrin::app {
namespace {

ImGuiStyle styled(void (*standard_colours)(ImGuiStyle*), const Visuals& visuals) {
    ImGuiStyle style; // the toolkit's standard sizes
    // The standard colours fill the whole table, so they must come before the overrides below.
    standard_colours(&style);
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_TextSelectedBg] = to_imgui(visuals.selection_background);
    colours[ImGuiCol_FrameBg] = to_imgui(visuals.sunken_background);
    colours[ImGuiCol_PopupBg] = to_imgui(visuals.window_fill);
    colours[ImGuiCol_WindowBg] = to_imgui(visuals.panel_fill);
    colours[ImGuiCol_MenuBarBg] = to_imgui(visuals.panel_fill);
    style.WindowRounding = visuals.window_rounding;
    style.PopupRounding = visuals.menu_rounding;
    style.ItemSpacing = ImVec2(8, 6);
    style.FramePadding = ImVec2(8, 4);
    return style;
}

} // namespace

Visuals light_visuals() {
    return {.text_cursor = {1.6f, {0, 0, 0}},
            .selection_stroke = {1.0f, {0, 0, 0}},
            .selection_background = {246, 201, 184},
            .hyperlink = {176, 74, 46},
            .sunken_background = {255, 255, 255},
            .window_rounding = 10,
            .window_fill = {255, 255, 255},
            .menu_rounding = 8,
            .panel_fill = {243, 243, 243}};
}

Visuals dark_visuals() {
    return {.text_cursor = {1.6f, {245, 165, 36}},
            .selection_stroke = {1.0f, {255, 255, 255}},
            .selection_background = {138, 69, 50},
            .hyperlink = {245, 165, 36},
            .sunken_background = {18, 19, 21},
            .window_rounding = 10,
            .window_fill = {35, 36, 40},
            .menu_rounding = 8,
            .panel_fill = {23, 24, 26}};
}

ThemeStyles build_theme_styles() {
    return {.light = styled(ImGui::StyleColorsLight, light_visuals()),
            .dark = styled(ImGui::StyleColorsDark, dark_visuals())};
}

bool theme_is_dark(persist::Theme theme, bool system_prefers_dark) {
    switch (theme) {
    case persist::Theme::Light:
        return false;
    case persist::Theme::Dark:
        return true;
    case persist::Theme::System:
        return system_prefers_dark;
    }
    // Reached only by a value that is none of the enumerators; it counts as light.
    return false;
}

ImVec4 to_imgui(Rgb colour) {
    return ImVec4(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
}

void ThemeState::apply(persist::Theme theme, bool dark, float pixels_per_point) {
    // applied_ is empty at first, so the first call goes through whatever its arguments are.
    if (applied_ == theme && applied_dark_ == dark && applied_scale_ == pixels_per_point) {
        return;
    }
    applied_ = theme;
    applied_dark_ = dark;
    applied_scale_ = pixels_per_point;
    const ThemeStyles styles = build_theme_styles();
    ImGuiStyle& style = ImGui::GetStyle();
    // ScaleAllSizes multiplies the sizes in place, so it must start from an unscaled style: a
    // padding of 8 becomes 12 at 1.5, but scaling that result again for 2 would give 24 instead of
    // 16.
    style = dark ? styles.dark : styles.light;
    style.ScaleAllSizes(pixels_per_point);
    ImGui::GetIO().FontGlobalScale = pixels_per_point;
    // These stay unscaled: window_rounding reads 10 at any pixels_per_point.
    visuals_ = dark ? dark_visuals() : light_visuals();
}

} // namespace tovrin::app
