#pragma once
// The editor's glyph images, rasterized on first use per (code point, pixel size) and packed
// into alpha texture pages. Every pixel size has pages of its own, so a size that goes out of
// use takes its pages with it, and no size holds more than max_pages_per_size: one that
// would need more starts over. Pages that go are kept until the frame ends, because glyphs
// already drawn in the frame still point into them.

#include "fonts/font_chain.h"
#include "fonts/glyph_image.h"
#include "fonts/glyph_page.h"
#include "fonts/pixel_size.h"

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

namespace tovrin::fonts {

// Where a glyph's image lies and how it sits on the baseline, in pixels.
struct GlyphPlacement {
    // 0 when there is nothing to draw (a blank such as the space).
    PageId page = 0;
    PixelRect rect;
    // From the pen position right to the image's left column, and from the baseline up to
    // its top row.
    int left = 0;
    int top = 0;
    float advance = 0;
};

// Pixels a page's texture has to take: rect's rows, rect.width pixels each, top row first.
struct PageUpdate {
    PageId page = 0;
    PixelRect rect;
    std::span<const std::uint8_t> pixels;
};

class GlyphCache {
public:
    // 8 MiB per size; a screen of distinct CJK characters at 200 pixels on a 3840 x 2160
    // display (8 rows of 20) takes 7 pages.
    static constexpr std::size_t max_pages_per_size = 8;
    // Sizes kept beyond those used in the frame: the current one and the one before it, so
    // that zooming back costs nothing.
    static constexpr std::size_t sizes_kept = 2;

    GlyphPlacement glyph(const FontChain& chain, char32_t c, PixelSize size);

    // The pages changed since the last call, each with its changed part (a page not seen
    // before comes whole); the pixels stay valid until the next end_frame().
    std::vector<PageUpdate> take_page_updates();

    // Call between frames (after the frame is drawn, before the next one draws text): frees
    // the pages of sizes no longer used and those of sizes that started over, and says which
    // went so their textures can go too.
    std::vector<PageId> end_frame();

    // Everything goes (at the next end_frame): a new font.
    void clear();
    // Forgets the glyphs drawn as the .notdef box, for a fallback added since may have them.
    void forget_missing();

    std::size_t page_count(PixelSize size) const;

private:
    struct Entry {
        GlyphPlacement placement;
        bool missing = false;
    };
    struct SizeGlyphs {
        std::unordered_map<char32_t, Entry> glyphs;
        std::vector<GlyphPage> pages;
        std::uint64_t last_use = 0;
    };

    struct Spot {
        PageId page = 0;
        PixelRect rect;
    };
    // The image must fit an empty page.
    Spot place(SizeGlyphs& sized, const GlyphImage& image);
    void retire_pages(SizeGlyphs& sized);

    std::map<PixelSize, SizeGlyphs> sizes_;
    std::vector<GlyphPage> retired_;
    PageId next_page_ = 1;
    std::uint64_t use_tick_ = 0;
    std::uint64_t frame_start_tick_ = 0;
};

} // namespace tovrin::fonts
