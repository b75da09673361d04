/*
 * Builds the editor's style afresh from its arguments and keeps nothing between calls, so a
 * changed setting shows as soon as the caller asks again.
 */
#include "app/look/editor_style_for.h"

#include <utility>

namespace tovrin::app {

editor::EditorStyle editor_style_for(const persist::Settings& settings, bool dark,
                                     std::string font_family,
                                     const platform::CaretBlink& system_blink) {
    // The caret blinks only when the setting is on and the system reports a toggle time. With no
    // toggle time caret_blink is false, and the 530 ms merely gives the timing field a value.
    return {.font_family = std::move(font_family),
            .font_size = editor::editor_font_size(settings.font_size, settings.zoom),
            // The settings keep it between 1 and 16.
            .tab_width = static_cast<std::uint32_t>(settings.tab_width),
            .colours = editor::editor_colours(dark),
            .word_wrap = settings.word_wrap,
            .line_numbers = settings.line_numbers,
            .highlight_line = settings.highlight_line,
            .show_whitespace = settings.show_whitespace,
            .tabs_as_spaces = settings.tabs_as_spaces,
            .auto_indent = settings.auto_indent,
            // The setting can turn blinking off; the system's own setting can too.
            .caret_blink = settings.caret_blink && system_blink.toggle.has_value(),
            .caret_blink_timing = {system_blink.toggle.value_or(std::chrono::milliseconds(530)),
                                   system_blink.stop_after}};
}

} // namespace tovrin::app
