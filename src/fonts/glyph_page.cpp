/*
 * Copies glyph images into one square pixel buffer at the spots its packer gives, and tracks the
 * changed rows as a band from dirty_top_ up to but not including dirty_bottom_. Equal ends mean
 * that nothing changed.
 */
#include "fonts/glyph_page.h"

#include <algorithm>
#include <cstring>

namespace tovrin::fonts {

GlyphPage::GlyphPage(PageId id) : id_(id), pixels_(std::size_t{side} * side, 0) {}

std::optional<PixelRect> GlyphPage::add(int width, int height,
                                        std::span<const std::uint8_t> coverage) {
    auto rect = packer_.place(width, height);
    if (!rect) {
        return std::nullopt;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels_.data() + static_cast<std::size_t>(rect->y + row) * side + rect->x,
                    coverage.data() + static_cast<std::size_t>(row) * width,
                    static_cast<std::size_t>(width));
    }
    // An empty band is replaced, not widened: after an upload both ends are 0, and an image on
    // rows 100 to 119 should give 100 to 120, not 0 to 120.
    if (dirty_top_ == dirty_bottom_) {
        dirty_top_ = rect->y;
        dirty_bottom_ = rect->y + height;
    } else {
        dirty_top_ = std::min(dirty_top_, rect->y);
        dirty_bottom_ = std::max(dirty_bottom_, rect->y + height);
    }
    return rect;
}

std::optional<PixelRect> GlyphPage::dirty() const {
    if (dirty_top_ == dirty_bottom_) {
        return std::nullopt;
    }
    return PixelRect{0, dirty_top_, side, dirty_bottom_ - dirty_top_};
}

// Empty when nothing is dirty.
std::span<const std::uint8_t> GlyphPage::dirty_pixels() const {
    return std::span(pixels_).subspan(static_cast<std::size_t>(dirty_top_) * side,
                                      static_cast<std::size_t>(dirty_bottom_ - dirty_top_) * side);
}

} // namespace tovrin::fonts
