#pragma once
// How the editor looks this frame: the font, the tab width, the colours of the theme and the
// switches copied from the settings. The App rebuilds it every frame.

#include "editor/caret_blink.h"

#include <cstdint>
#include <string>

namespace tovrin::editor {

// Premultiplied alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct EditorColours {
    Rgba text; // also the input method's composition and its underline
    Rgba background;
    Rgba gutter_background;
    Rgba line_number;
    Rgba current_line_number; // also the vertical thumb while hovered or dragged
    Rgba selection;
    Rgba current_line;
    Rgba caret;
    Rgba search_match;
    Rgba current_search_match;
    Rgba whitespace;
    Rgba scrollbar_thumb;
    Rgba spelling_error; // the wavy line under a misspelled word
};

EditorColours editor_colours(bool dark);

// The editor's font size in pixels: font_size (points) scaled by zoom (percent), kept within
// 4 and 200.
float editor_font_size(float font_size, std::uint32_t zoom);

struct EditorStyle {
    std::string font_family;
    float font_size = 15; // pixels, see editor_font_size
    std::uint32_t tab_width = 4;
    EditorColours colours;
    bool word_wrap = false;
    bool line_numbers = true;
    bool highlight_line = true;
    bool show_whitespace = false;
    bool tabs_as_spaces = false;
    bool auto_indent = true;
    bool caret_blink = true;
    // The system's blink rate and timeout.
    CaretBlinkTiming caret_blink_timing;
};

} // namespace tovrin::editor
