// The frame's theme and font steps.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/look/editor_fonts.h"
#include "app/look/theme.h"
#include "app/look/ui_font.h"
#include "editor/editor_state.h"
#include "persist/settings_state.h"

namespace tovrin::app {

void App::apply_theme(const input::InputFrame& input) {
    const persist::Theme theme = settings_->live.theme;
    // "System" follows the desktop while the program runs: the window brings its answer.
    const bool dark =
        theme_is_dark(theme, theme == persist::Theme::System && input.system_prefers_dark);
    theme_->apply(theme, dark, input.pixels_per_point);
}

void App::apply_fonts() {
    fonts_->end_frame(*env_->window);
    ui_font_->extend_if_needed();
    if (fonts_->use_font(settings_->live.font)) {
        editor_->forget_font();
    }
    const std::vector<char32_t> missing = editor_->take_missing_glyphs();
    if (!missing.empty() && fonts_->add_fallbacks(missing)) {
        editor_->forget_font();
        env_->window->request_repaint();
    }
}

// The characters this frame's texts needed go into the atlas before the next frame, which is
// asked for at once.
void App::ask_frame_for_ui_font() {
    if (ui_font_->extension_pending()) {
        env_->window->request_repaint();
    }
}

} // namespace tovrin::app
