#pragma once
// Advance widths of the editor font: a flat table for ASCII and a map for everything else,
// both valid for one font key (family and pixel size).

#include "editor/ascii_widths.h"
#include "editor/glyph_metrics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovrin::editor {

class WidthCache {
public:
    // When family or pixel size differ from the key: empties the map, fills the ASCII table
    // and stores the new key. Says whether the key changed (the wrap cache then goes too).
    bool use_font(const std::string& family, float pixel_size, GlyphMetrics& metrics);
    void forget_font() { key_.reset(); }

    // The advance of c beginning x from the start of its row; tabs stop every
    // max(tab_width, 1) spaces from the row start. x is a double because rows of long lines
    // reach further than a float counts in single points.
    float char_width(char32_t c, std::uint32_t tab_width, double x) {
        return c >= 32 && c < 128 ? ascii_[c] : other_width(c, tab_width, x);
    }
    float space() const { return ascii_[' ']; }
    const AsciiWidths& ascii() const { return ascii_; }
    // See exact_width_unit.
    std::optional<double> exact_ascii_unit() const { return exact_ascii_unit_; }
    float digit_zero() const { return ascii_['0']; }
    float line_height() const { return line_height_; }

    // The characters from 128 up, neither whitespace nor in 127..159, found without a glyph
    // since the last call; each is met once per font key, as its width is then cached.
    std::vector<char32_t> take_missing_glyphs() { return std::exchange(missing_glyphs_, {}); }

private:
    float other_width(char32_t c, std::uint32_t tab_width, double x);

    struct FontKey {
        std::string family;
        float pixel_size = 0;
        friend bool operator==(const FontKey&, const FontKey&) = default;
    };

    std::optional<FontKey> key_;
    GlyphMetrics* metrics_ = nullptr;
    AsciiWidths ascii_{};
    std::optional<double> exact_ascii_unit_;
    std::unordered_map<char32_t, float> glyphs_;
    float line_height_ = 0;
    std::vector<char32_t> missing_glyphs_;
};

} // namespace tovrin::editor
