/*
 * Supplies two parts of the editor's look: a fixed colour set for the dark or the light theme, and
 * the font size after zoom.
 */
#include "editor/editor_style.h"

#include <algorithm>

namespace tovrin::editor {

EditorColours editor_colours(bool dark) {
    if (dark) {
        // The channels are already multiplied by alpha, so none may exceed it: the selection's 90,
        // 43, 30 under alpha 102 stand for about 225, 108, 75 at full strength. Changing an alpha
        // means rescaling its three channels too.
        return {.text = {221, 222, 225, 255},
                .background = {30, 31, 34, 255},
                .gutter_background = {27, 28, 31, 255},
                .line_number = {95, 99, 106, 255},
                .current_line_number = {184, 187, 192, 255},
                .selection = {90, 43, 30, 102},
                .current_line = {37, 39, 43, 255},
                .caret = {245, 165, 36, 255},
                .search_match = {66, 45, 10, 69},
                .current_search_match = {154, 104, 23, 160},
                .whitespace = {74, 77, 83, 255},
                .scrollbar_thumb = {70, 73, 80, 255},
                .spelling_error = {240, 96, 96, 255}};
    }
    return {.text = {30, 30, 30, 255},
            .background = {255, 255, 255, 255},
            .gutter_background = {247, 247, 248, 255},
            .line_number = {160, 163, 168, 255},
            .current_line_number = {64, 66, 70, 255},
            .selection = {63, 30, 21, 72},
            .current_line = {246, 244, 240, 255},
            .caret = {30, 30, 30, 255},
            .search_match = {82, 55, 12, 85},
            .current_search_match = {169, 95, 11, 176},
            .whitespace = {196, 198, 202, 255},
            .scrollbar_thumb = {201, 203, 207, 255},
            .spelling_error = {212, 32, 32, 255}};
}

float editor_font_size(float font_size, std::uint32_t zoom) {
    // Size 15 at zoom 150 gives 22.5; at zoom 20 the product 3 is raised to 4.
    return std::clamp(font_size * static_cast<float>(zoom) / 100.0f, 4.0f, 200.0f);
}

} // namespace tovrin::editor
