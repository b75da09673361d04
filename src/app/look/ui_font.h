#pragma once
// The font of menus, dialogs and labels, in the toolkit's own atlas: the system's interface
// font ("segoeui.ttf" on Windows, a sans family of the font matcher elsewhere) over the
// common European scripts, extended when a text to be shown needs characters the atlas lacks,
// those above U+FFFF included: first from the interface font itself, then from the editor's
// fallbacks (the Windows fallback files, then a font the matcher finds for the character).
// Without any interface font the toolkit's built-in one stays.

#include "fonts/fallback_fonts.h"
#include "fonts/font_files.h"
#include "fonts/freetype_library.h"

#include <imgui.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

class UiFont {
public:
    // Finds and reads the font and puts it into the atlas.
    void install(fonts::FontSources sources);
    // Notes the characters of `text` that the atlas has no glyph for.
    void need(std::string_view text);
    // Rebuilds the atlas with the characters noted since the last rebuild, before the frame's
    // widgets start; the renderer uploads a rebuilt atlas again.
    void extend_if_needed();
    // Characters wait for the next frame's rebuild.
    bool extension_pending() const { return !wanted_.empty(); }

private:
    // A font merged into the atlas for characters the interface font lacks.
    struct Fallback {
        platform::FontFileFace face;
        std::string data;
        std::set<char32_t> chars;
        std::vector<ImWchar> ranges;
    };

    // Whether a font was found for c.
    bool add_fallback_for(char32_t c);
    void build();

    fonts::FontSources sources_;
    // Opened at the first character the interface font lacks; the library outlives the faces.
    std::optional<fonts::FreeTypeLibrary> freetype_;
    std::optional<fonts::FallbackFonts> fallback_fonts_;
    std::string data_;
    std::vector<ImWchar> ranges_;
    std::vector<Fallback> fallbacks_;
    std::set<char32_t> wanted_;
    // Asked of the interface font, then of the matcher: each character once.
    std::set<char32_t> added_;
    std::set<char32_t> matched_;
};

} // namespace tovrin::app
