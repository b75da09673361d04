#pragma once
// The editor's text fonts, as the App holds them: the chosen font (or the built-in one), the
// fallbacks added for characters it lacks, and the glyph cache whose pages the window turns
// into alpha textures. Every size and position is in pixels (the editor's points times the
// display scale).
//
// Each frame, in this order:
//   1. end_frame(), before any text is drawn: destroy the textures of the pages it names.
//   2. use_font() when the chosen font changed; add_fallbacks() when the editor met
//      characters without a glyph (then the editor's widths are out of date if it says so).
//   3. Text: advance(), line_height(), ascent(), has_glyph() while laying out; glyph() for
//      each character drawn, a quad from the page's pixels at rect, its top-left corner at
//      (pen x + left, baseline y - top), the baseline ascent() below the row's top.
//   4. take_page_updates(), before the frame is rendered: create the texture of a page not
//      seen before (page_side x page_side, alpha), then update the rectangle given.

#include "fonts/fallback_fonts.h"
#include "fonts/font_face.h"
#include "fonts/font_files.h"
#include "fonts/freetype_library.h"
#include "fonts/glyph_cache.h"

#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tovrin::fonts {

class EditorFonts {
public:
    static constexpr int page_side = GlyphPage::side;

    // Fails only when FreeType cannot start or the built-in font cannot be opened.
    static std::expected<EditorFonts, std::string>
    create(const std::string& display_name, FontSources sources = system_font_sources());

    // The font choice with that display name, or the built-in font for "Hack (built in)",
    // a name not in the list and a file that is missing or no font. The fallbacks stay;
    // every glyph goes.
    void use_font(const std::string& display_name);
    bool uses_built_in_font() const { return !chosen_; }

    // Loads fallbacks for the characters no font has yet (each is looked for once per run).
    // True when a font was added: the widths of characters without a glyph changed.
    bool add_fallbacks(std::span<const char32_t> missing);

    float advance(char32_t c, float pixel_size);
    float line_height(float pixel_size);
    float ascent(float pixel_size);
    // Whether the font or a fallback added so far has a glyph for c.
    bool has_glyph(char32_t c) const;

    // A character no font has is drawn as the font's .notdef box.
    GlyphPlacement glyph(char32_t c, float pixel_size);
    std::vector<PageUpdate> take_page_updates() { return cache_.take_page_updates(); }
    // The pages to destroy; see the frame order above.
    std::vector<PageId> end_frame() { return cache_.end_frame(); }

private:
    EditorFonts(FreeTypeLibrary library, FontFace built_in, FontSources sources);

    FontFace& primary() { return chosen_ ? *chosen_ : built_in_; }
    const FontFace& primary() const { return chosen_ ? *chosen_ : built_in_; }
    FontChain chain();

    // Declared first so that it is closed after every face.
    FreeTypeLibrary library_;
    FontFace built_in_;
    std::unique_ptr<FontFace> chosen_;
    FontSources sources_;
    FallbackFonts fallbacks_;
    GlyphCache cache_;
};

} // namespace tovrin::fonts
