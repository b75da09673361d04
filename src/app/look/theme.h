#pragma once
// The two looks of the window, rebuilt from the toolkit's standard light and dark styles each
// time the theme changes so that switching back and forth never accumulates changes.

#include "persist/settings.h"

#include <imgui.h>
#include <optional>

namespace tovrin::app {

struct Rgb {
    unsigned char r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Stroke {
    float width;
    Rgb colour;
};

// What the theme sets beyond the toolkit's standard style. The strokes and the link colour
// have no slot in ImGui's style; widgets of our own read them from here.
struct Visuals {
    Stroke text_cursor;
    Stroke selection_stroke;
    Rgb selection_background;
    Rgb hyperlink;
    Rgb sunken_background;
    float window_rounding;
    Rgb window_fill;
    float menu_rounding;
    Rgb panel_fill;
};

Visuals light_visuals();
Visuals dark_visuals();

struct ThemeStyles {
    ImGuiStyle light;
    ImGuiStyle dark;
};

// Both styles, from the standard ones with the visuals applied.
ThemeStyles build_theme_styles();

// Whether `theme` shows dark, asking the system for `System`.
bool theme_is_dark(persist::Theme theme, bool system_prefers_dark);

ImVec4 to_imgui(Rgb colour);

// The look last applied to the toolkit; none until the first frame applies one.
class ThemeState {
public:
    // Restyles the toolkit when the theme, its light or dark answer, or the monitor's scale
    // differs from what was applied.
    void apply(persist::Theme theme, bool dark, float pixels_per_point);
    const Visuals& visuals() const { return visuals_; }
    bool dark() const { return applied_dark_; }

private:
    std::optional<persist::Theme> applied_;
    bool applied_dark_ = false;
    float applied_scale_ = 0;
    Visuals visuals_{};
};

} // namespace tovrin::app
