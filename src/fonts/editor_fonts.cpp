/*
 * Puts one primary font, the chosen or the built-in one, in front of the fallbacks and caches the
 * glyphs that come out. Widths and glyphs are looked up along the whole chain, while line height
 * and ascent come from the primary font alone, so a fallback does not change the height of the
 * rows. A change of fonts must also reach the cache: use_font() empties it, and add_fallbacks()
 * drops only what was cached as missing.
 */
#include "fonts/editor_fonts.h"

#include "fonts/built_in_font.h"
#include "fonts/glyph_image.h"

namespace tovrin::fonts {

std::expected<EditorFonts, std::string> EditorFonts::create(const std::string& display_name,
                                                            FontSources sources) {
    auto library = FreeTypeLibrary::create();
    if (!library) {
        return std::unexpected(library.error());
    }
    // Opened before the chosen font is tried, so there is a face to fall back on whatever happens
    // to that one.
    auto built_in = FontFace::open_static(library->get(), built_in_font_data());
    if (!built_in) {
        return std::unexpected("The built-in font: " + built_in.error());
    }
    EditorFonts fonts(std::move(*library), std::move(*built_in), std::move(sources));
    fonts.use_font(display_name);
    return fonts;
}

// The sources are copied into sources_ before they are moved into fallbacks_. This depends on the
// order in which the members are declared, as does library_ being ready when its handle is passed
// on.
EditorFonts::EditorFonts(FreeTypeLibrary library, FontFace built_in, FontSources sources)
    : library_(std::move(library)), built_in_(std::move(built_in)), sources_(sources),
      fallbacks_(library_.get(), std::move(sources)) {}

void EditorFonts::use_font(const std::string& display_name) {
    // Dropping the old font first means that each early return and each failed load below leaves
    // the built-in font in use.
    chosen_.reset();
    cache_.clear();
    const FontChoice* choice = find_font_choice(display_name);
    if (choice == nullptr || choice->built_in()) {
        return;
    }
    if (auto file = font_choice_file(*choice, sources_)) {
        if (auto face = FontFace::open_file(library_.get(), *file)) {
            chosen_ = std::make_unique<FontFace>(std::move(*face));
        }
    }
}

FontChain EditorFonts::chain() {
    return FontChain(&primary(), fallbacks_.faces());
}

bool EditorFonts::add_fallbacks(std::span<const char32_t> missing) {
    if (!fallbacks_.add_for(missing, primary())) {
        return false;
    }
    // Characters drawn as missing may now have a glyph. The other cached glyphs stay, because new
    // faces are added behind the existing ones.
    cache_.forget_missing();
    return true;
}

float EditorFonts::advance(char32_t c, float pixel_size) {
    const PixelSize size = PixelSize::from_pixels(pixel_size);
    return chain()
        .first_loaded(
            c, [size](FontFace& face, unsigned index) { return glyph_advance(face, index, size); })
        .value;
}

float EditorFonts::line_height(float pixel_size) {
    // line_height() takes no size, so the face has to be set to the wanted size before it is
    // asked; ascent() below needs the same.
    primary().use_size(PixelSize::from_pixels(pixel_size));
    return static_cast<float>(primary().line_height());
}

float EditorFonts::ascent(float pixel_size) {
    primary().use_size(PixelSize::from_pixels(pixel_size));
    return static_cast<float>(primary().ascent());
}

// Only looks at the faces present now and loads nothing; add_fallbacks() does the loading.
bool EditorFonts::has_glyph(char32_t c) const {
    return fallbacks_.covers(primary(), c);
}

GlyphPlacement EditorFonts::glyph(char32_t c, float pixel_size) {
    return cache_.glyph(chain(), c, PixelSize::from_pixels(pixel_size));
}

} // namespace tovrin::fonts
