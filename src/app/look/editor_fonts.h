#pragma once
// The editor's fonts as the App holds them: the fonts module's faces and glyph cache, the
// font name applied, the textures of the glyph pages, and the two views of them that the
// editor (widths in points) and its drawing (glyph quads in pixels) take.

#include "app/window/window_port.h"
#include "editor/glyph_metrics.h"
#include "fonts/editor_fonts.h"
#include "ui/glyph_source.h"

#include <expected>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tovrin::app {

class EditorFontState {
public:
    EditorFontState(const std::string& font, fonts::FontSources sources);
    // The views hold on to the state.
    EditorFontState(const EditorFontState&) = delete;
    EditorFontState& operator=(const EditorFontState&) = delete;

    // Why the editor cannot draw text; nothing when it can.
    const std::optional<std::string>& failure() const { return failure_; }
    // The family the editor's width caches are keyed by.
    const std::string& family() const { return applied_; }

    // Before the frame draws text: the textures of pages that went are destroyed.
    void end_frame(WindowPort& window);
    // Says whether the font changed.
    bool use_font(const std::string& font);
    // Says whether a fallback was added for any of `missing`.
    bool add_fallbacks(std::span<const char32_t> missing);
    // The window's pixels per point for this frame's text. Says whether it changed: widths in
    // points differ a little from one scale to another, as glyphs are hinted to whole pixels.
    bool set_scale(float pixels_per_point) {
        return std::exchange(scale_, pixels_per_point) != pixels_per_point;
    }

    editor::GlyphMetrics& metrics() { return metrics_; }
    ui::GlyphSource& glyph_source(WindowPort& window);
    // Once the frame's text is drawn: new glyphs go into their textures.
    void upload_pages(WindowPort& window);

private:
    class Metrics final : public editor::GlyphMetrics {
    public:
        explicit Metrics(EditorFontState& state) : state_(state) {}
        float advance(char32_t c, float pixel_size) override;
        float line_height(float pixel_size) override;
        bool has_glyph(char32_t c) override;

    private:
        EditorFontState& state_;
    };

    class Glyphs final : public ui::GlyphSource {
    public:
        explicit Glyphs(EditorFontState& state) : state_(state) {}
        ui::DrawnGlyph glyph(char32_t c, float pixel_size) override;
        float ascent(float pixel_size) override;

    private:
        EditorFontState& state_;
    };

    const Texture* texture_of(fonts::PageId page);

    std::expected<fonts::EditorFonts, std::string> fonts_;
    std::optional<std::string> failure_;
    std::string applied_;
    float scale_ = 1;
    std::unordered_map<fonts::PageId, Texture> textures_;
    WindowPort* window_ = nullptr;
    Metrics metrics_{*this};
    Glyphs glyphs_{*this};
};

} // namespace tovrin::app
