#pragma once
// One alpha texture page of glyph images: its pixels on the CPU, where new glyphs go, and
// the rows changed since the window last took them. A new page's first update is the whole
// page, so that the texture never holds undefined pixels between glyphs.

#include "fonts/shelf_packer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tovrin::fonts {

// Names a page for the whole run: a page removed is never named again.
using PageId = std::uint32_t;

class GlyphPage {
public:
    static constexpr int side = 1024;
    static constexpr int padding = 1;

    explicit GlyphPage(PageId id);

    PageId id() const { return id_; }

    // Copies a width x height coverage image (top row first) into free room; nothing when
    // the page is full.
    std::optional<PixelRect> add(int width, int height, std::span<const std::uint8_t> coverage);

    // The changed rows, as a full-width band so that their pixels are one contiguous run.
    std::optional<PixelRect> dirty() const;
    std::span<const std::uint8_t> dirty_pixels() const;
    void mark_uploaded() { dirty_top_ = dirty_bottom_ = 0; }

    std::span<const std::uint8_t> pixels() const { return pixels_; }

private:
    PageId id_;
    ShelfPacker packer_{side, side, padding};
    std::vector<std::uint8_t> pixels_;
    int dirty_top_ = 0;
    int dirty_bottom_ = side;
};

} // namespace tovrin::fonts
