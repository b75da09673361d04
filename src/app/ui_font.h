#pragma once
// The font of menus, dialogs and labels, in the toolkit's own atlas: the system's interface
// font ("segoeui.ttf" on Windows, a sans family of the font matcher elsewhere) over the
// common European scripts, extended when a text to be shown needs characters the atlas lacks.
// Without any such font the toolkit's built-in one stays.

#include "fonts/font_files.h"

#include <imgui.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

class UiFont {
public:
    // Finds and reads the font and puts it into the atlas.
    void install(const fonts::FontSources& sources);
    // Notes the characters of `text` that the atlas has no glyph for.
    void need(std::string_view text);
    // Rebuilds the atlas with the characters noted since the last rebuild, before the frame's
    // widgets start; the renderer uploads a rebuilt atlas again.
    void extend_if_needed();

private:
    void build();

    std::string data_;
    std::vector<ImWchar> ranges_;
    std::set<char32_t> wanted_;
    std::set<char32_t> added_;
};

} // namespace tovrin::app
