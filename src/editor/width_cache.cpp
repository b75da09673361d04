/*
 * Measures characters for one font key. A key change refills the ASCII table at once, while other
 * widths are asked of the metrics on first use and then kept, so use_font has to run before any
 * measuring.
 */
#include "editor/width_cache.h"

#include "text/unicode.h"

#include <algorithm>
#include <cmath>

namespace tovrin::editor {

bool WidthCache::use_font(const std::string& family, float pixel_size, GlyphMetrics& metrics) {
    // Replaced even when the key matches, since later lookups go through this pointer; the object
    // must outlive them.
    metrics_ = &metrics;
    FontKey key{family, pixel_size};
    if (key_ == key) {
        return false;
    }
    glyphs_.clear();
    for (char32_t c = 0; c < ascii_.size(); ++c) {
        ascii_[c] = metrics.advance(c, pixel_size);
    }
    exact_ascii_unit_ = exact_width_unit(ascii_);
    line_height_ = std::ceil(metrics.line_height(pixel_size));
    key_ = std::move(key);
    return true;
}

float WidthCache::other_width(char32_t c, std::uint32_t tab_width, double x) {
    if (c == U'\t') {
        const double stop = space() * static_cast<double>(std::max<std::uint32_t>(tab_width, 1));
        if (stop <= 0) {
            return 0;
        }
        // With stop = 32, x = 40 gives 32 * 2 - 40 = 24, and x = 32 gives a full 32, not 0.
        return static_cast<float>(stop * (std::floor(x / stop) + 1) - x);
    }
    if (c < 32) {
        return space();
    }
    if (const auto found = glyphs_.find(c); found != glyphs_.end()) {
        return found->second;
    }
    // A mark draws over the character before it, whatever room its font gives it.
    const float width =
        text::unicode::is_combining(c) ? 0.0f : metrics_->advance(c, key_->pixel_size);
    glyphs_.emplace(c, width);
    const bool invisible = text::unicode::is_white_space(c) || c <= 159;
    if (!invisible && !metrics_->has_glyph(c)) {
        missing_glyphs_.push_back(c);
    }
    return width;
}

} // namespace tovrin::editor
