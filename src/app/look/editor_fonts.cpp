/*
 * Measures and draws the editor's text from one set of fonts, and keeps a texture for each glyph
 * page that needed one. A request for a glyph creates its page's texture on first use,
 * upload_pages then fills in the new pixels, and end_frame removes the textures of pages the fonts
 * gave up. Measuring converts points to pixels and back through the scale, while drawing works in
 * pixels throughout. When the fonts failed to load, the calls still work and give neutral answers.
 */
#include "app/look/editor_fonts.h"

namespace tovrin::app {

EditorFontState::EditorFontState(const std::string& font, fonts::FontSources sources)
    : fonts_(fonts::EditorFonts::create(font, std::move(sources))), applied_(font) {
    if (!fonts_) {
        failure_ = "The editor's font couldn't be loaded: " + fonts_.error();
    }
}

void EditorFontState::end_frame(WindowPort& window) {
    if (!fonts_) {
        return;
    }
    for (const fonts::PageId page : fonts_->end_frame()) {
        if (const auto found = textures_.find(page); found != textures_.end()) {
            window.destroy_texture(found->second);
            textures_.erase(found);
        }
    }
}

bool EditorFontState::use_font(const std::string& font) {
    if (font == applied_) {
        return false;
    }
    // The name is recorded even without fonts, so family() follows the setting and a change is
    // reported once, not on each call.
    applied_ = font;
    if (fonts_) {
        fonts_->use_font(font);
    }
    return true;
}

bool EditorFontState::add_fallbacks(std::span<const char32_t> missing) {
    return fonts_ && fonts_->add_fallbacks(missing);
}

ui::GlyphSource& EditorFontState::glyph_source(WindowPort& window) {
    // Glyphs::glyph is given no window, so the window is remembered here for texture_of; it is not
    // owned and must outlive the drawing.
    window_ = &window;
    return glyphs_;
}

// A page the window could not make a texture for is drawn without its glyphs.
const Texture* EditorFontState::texture_of(fonts::PageId page) {
    if (const auto found = textures_.find(page); found != textures_.end()) {
        return &found->second;
    }
    if (!window_) {
        return nullptr;
    }
    auto texture = window_->create_texture(fonts::EditorFonts::page_side,
                                           fonts::EditorFonts::page_side, TextureFormat::Alpha);
    // A failure is not stored, so the next request for this page tries again.
    if (!texture) {
        return nullptr;
    }
    // Adding entries to an unordered_map does not move the others, so the pointer holds until
    // end_frame erases this page.
    return &textures_.emplace(page, *texture).first->second;
}

void EditorFontState::upload_pages(WindowPort& window) {
    if (!fonts_) {
        return;
    }
    window_ = &window;
    for (const fonts::PageUpdate& update : fonts_->take_page_updates()) {
        if (const Texture* texture = texture_of(update.page)) {
            (void)window.update_texture(
                *texture, {update.rect.x, update.rect.y, update.rect.width, update.rect.height},
                update.pixels);
        }
    }
}

float EditorFontState::Metrics::advance(char32_t c, float pixel_size) {
    if (!state_.fonts_) {
        return 0;
    }
    // Measured at the real pixel size, then brought back to points: at scale 1.5, 14 points are
    // measured as 21 pixels, and an advance of 12 pixels returns as 8.
    return state_.fonts_->advance(c, pixel_size * state_.scale_) / state_.scale_;
}

float EditorFontState::Metrics::line_height(float pixel_size) {
    if (!state_.fonts_) {
        return pixel_size;
    }
    return state_.fonts_->line_height(pixel_size * state_.scale_) / state_.scale_;
}

bool EditorFontState::Metrics::has_glyph(char32_t c) {
    return state_.fonts_ && state_.fonts_->has_glyph(c);
}

ui::DrawnGlyph EditorFontState::Glyphs::glyph(char32_t c, float pixel_size) {
    if (!state_.fonts_) {
        return {};
    }
    const fonts::GlyphPlacement placement = state_.fonts_->glyph(c, pixel_size);
    // Page 0 means there is nothing to draw. The advance is still returned, so the characters that
    // follow keep their places.
    const Texture* texture = placement.page == 0 ? nullptr : state_.texture_of(placement.page);
    if (!texture) {
        return {.quad = std::nullopt, .advance = placement.advance};
    }
    const float side = fonts::EditorFonts::page_side;
    const auto left = static_cast<float>(placement.left);
    // The placement counts upwards and the quad downwards: a top of 11 with a height of 14 runs
    // from -11 to 3.
    const auto top = static_cast<float>(-placement.top);
    const auto width = static_cast<float>(placement.rect.width);
    const auto height = static_cast<float>(placement.rect.height);
    return {
        .quad =
            ui::GlyphQuad{
                .texture = texture->id,
                .min = {left, top},
                .max = {left + width, top + height},
                .uv_min = {static_cast<float>(placement.rect.x) / side,
                           static_cast<float>(placement.rect.y) / side},
                .uv_max = {static_cast<float>(placement.rect.x + placement.rect.width) / side,
                           static_cast<float>(placement.rect.y + placement.rect.height) / side}},
        .advance = placement.advance};
}

float EditorFontState::Glyphs::ascent(float pixel_size) {
    return state_.fonts_ ? state_.fonts_->ascent(pixel_size) : 0;
}

} // namespace tovrin::app
