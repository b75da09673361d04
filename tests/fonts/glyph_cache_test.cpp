/*
 * Checks glyph storage from the packing of rectangles up to whole pages of pixels. The packer
 * tests place rectangles straight onto a sheet; the cache tests draw real glyphs through a chain
 * with one font and follow them by page id and rectangle. The cache tests depend on the order of
 * calls: glyphs are asked for, changed pixels are fetched with take_page_updates, and end_frame
 * closes the frame and names the pages that were let go. The last test needs an installed CJK font
 * and skips without it.
 */
#include "font_fixtures.h"
#include "fonts/freetype_library.h"
#include "fonts/glyph_cache.h"
#include "fonts/shelf_packer.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace tovrin::fonts {
namespace {

// The gap widens the far edges, so rectangles that are apart but closer than `gap` count as
// overlapping too. With a gap of 1, a rectangle at x 1 and 10 wide collides with a neighbour at x
// 11 (11 < 12) but not with one at x 12.
bool overlap(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

// Edges may touch: a rectangle equal to `outer` is inside it.
bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(ShelfPacker, FillsTheSheetWithoutOverlapKeepingThePaddingEverywhere) {
    constexpr int side = 256;
    constexpr int padding = 1;
    // The padding is kept free along the sheet's edges as well, which leaves 254 by 254 pixels
    // starting at (1, 1).
    const PixelRect usable{padding, padding, side - 2 * padding, side - 2 * padding};
    std::mt19937 random(7);
    // Glyph-like mixes: one size's similar heights, and everything at once.
    for (const auto& [low, high] : {std::pair{10, 14}, std::pair{1, 60}}) {
        ShelfPacker packer(side, side, padding);
        std::vector<PixelRect> placed;
        std::uniform_int_distribution<int> length(low, high);
        int refused = 0;
        // One refusal does not mean a full sheet, since a smaller rectangle may still fit. The
        // loop therefore ends after 50 refusals in all, not at the first.
        while (refused < 50) {
            auto rect = packer.place(length(random), length(random));
            if (!rect) {
                ++refused;
                continue;
            }
            ASSERT_TRUE(inside(*rect, usable));
            for (const auto& other : placed) {
                ASSERT_FALSE(overlap(*rect, other, padding));
            }
            placed.push_back(*rect);
        }
        int area = 0;
        for (const auto& rect : placed) {
            area += rect.width * rect.height;
        }
        // More than 32768 of the 65536 pixels must be covered; without this a packer could avoid
        // overlaps simply by wasting room.
        EXPECT_GT(area, side * side / 2) << "from " << low << " to " << high;
    }
}

TEST(ShelfPacker, RefusesEmptyRectanglesAndOnesLargerThanTheSheet) {
    ShelfPacker packer(64, 64, 1);
    EXPECT_EQ(packer.place(0, 10), std::nullopt);
    EXPECT_EQ(packer.place(10, 0), std::nullopt);
    // Padding on both sides leaves 62 of the 64 pixels, so 63 is refused. The 62 by 62 rectangle
    // then fits exactly, which also shows that the refused requests before it took no room.
    EXPECT_EQ(packer.place(63, 10), std::nullopt);
    EXPECT_EQ(packer.place(62, 62), (PixelRect{1, 1, 62, 62}));
    EXPECT_EQ(packer.place(1, 1), std::nullopt);
}

// A cache drawing from the built-in font alone.
class GlyphCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto face = FontFace::open_static(library.get(), built_in_font_data());
        ASSERT_TRUE(face);
        built_in.emplace(std::move(*face));
    }

    FontChain chain() { return FontChain(&*built_in, {}); }
    GlyphPlacement glyph(char32_t c, float size) {
        return cache.glyph(chain(), c, PixelSize::from_pixels(size));
    }

    // Declared before the face because members are destroyed in reverse order: the face was opened
    // with this library and has to go first.
    FreeTypeLibrary library = FreeTypeLibrary::create().value();
    // Empty until SetUp has opened the font; chain() dereferences it, so it must not be called
    // earlier.
    std::optional<FontFace> built_in;
    GlyphCache cache;
};

// Keeps a copy of each page that is changed by the updates alone, then compares each glyph's
// rectangle in that copy with the glyph rendered past the cache. Pixels left out of an update or
// written to the wrong place show up as a difference.
TEST_F(GlyphCacheTest, UpdatesCoverEveryNewGlyphAndCarryItsPixels) {
    std::map<PageId, std::vector<std::uint8_t>> textures;
    std::vector<std::pair<GlyphPlacement, std::vector<std::uint8_t>>> drawn;
    // A failed ASSERT in here leaves the lambda only; the test itself goes on after it.
    auto upload = [&] {
        for (const auto& update : cache.take_page_updates()) {
            auto& texture = textures[update.page];
            if (texture.empty()) {
                ASSERT_EQ(update.rect, (PixelRect{0, 0, GlyphPage::side, GlyphPage::side}))
                    << "a new page comes whole";
                texture.resize(update.pixels.size());
            }
            ASSERT_EQ(update.pixels.size(),
                      static_cast<std::size_t>(update.rect.width) * update.rect.height);
            // The update's rows lie rect.width bytes apart, the texture's rows GlyphPage::side
            // bytes, so the copy has to go row by row.
            for (int row = 0; row < update.rect.height; ++row) {
                std::copy_n(update.pixels.begin() + row * update.rect.width, update.rect.width,
                            texture.begin() + (update.rect.y + row) * GlyphPage::side +
                                update.rect.x);
            }
        }
    };
    // Several sizes, each uploaded after a few glyphs, the way frames go.
    for (const float size : {15.0F, 40.0F, 15.0F}) {
        // '!' to '}' makes 93 characters: five runs of 16 and a last one of 13, with an upload
        // after each.
        for (char32_t first = U'!'; first < U'~'; first += 16) {
            for (char32_t c = first; c < std::min<char32_t>(first + 16, U'~'); ++c) {
                const GlyphPlacement placement = glyph(c, size);
                const GlyphImage image = *render_glyph(*built_in, built_in->glyph_index(c),
                                                       PixelSize::from_pixels(size));
                drawn.emplace_back(placement, image.coverage);
            }
            upload();
        }
    }
    // Compared only after the last upload, so a glyph that was overwritten by a later one is
    // caught as well.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& [placement, coverage] = drawn[i];
        SCOPED_TRACE(i);
        ASSERT_NE(placement.page, 0U);
        for (std::size_t j = 0; j < i; ++j) {
            const GlyphPlacement& other = drawn[j].first;
            // Size 15 is asked for twice, so a glyph may come back with the rectangle it already
            // has; equal rectangles on one page are passed over for that reason.
            if (other.page == placement.page && other.rect != placement.rect) {
                ASSERT_FALSE(overlap(placement.rect, other.rect, GlyphPage::padding));
            }
        }
        const auto& texture = textures.at(placement.page);
        for (int row = 0; row < placement.rect.height; ++row) {
            ASSERT_TRUE(std::equal(coverage.begin() + row * placement.rect.width,
                                   coverage.begin() + (row + 1) * placement.rect.width,
                                   texture.begin() + (placement.rect.y + row) * GlyphPage::side +
                                       placement.rect.x));
        }
    }
    EXPECT_TRUE(cache.take_page_updates().empty());
}

// The sizes are used in the order 10, 20, 30, with a frame without glyphs in between. When the
// frame with 30 ends, 20 and 30 are the two latest sizes, so only the page of size 10 is named.
TEST_F(GlyphCacheTest, ASizeOutOfUseLosesItsPagesAfterTheTwoLatest) {
    const PageId first = glyph(U'A', 10).page;
    EXPECT_TRUE(cache.end_frame().empty());
    const PageId second = glyph(U'A', 20).page;
    EXPECT_TRUE(cache.end_frame().empty());
    EXPECT_TRUE(cache.end_frame().empty()) << "frames without text free nothing";
    glyph(U'A', 30);
    EXPECT_EQ(cache.end_frame(), std::vector<PageId>{first});
    EXPECT_EQ(cache.page_count(PixelSize::from_pixels(10)), 0U);

    // Three sizes in one frame all stay; the one back in use gets a page never named before.
    const PageId again = glyph(U'A', 10).page;
    glyph(U'A', 20);
    glyph(U'A', 30);
    EXPECT_TRUE(cache.end_frame().empty());
    EXPECT_NE(again, first);
    EXPECT_EQ(glyph(U'A', 20).page, second);
}

TEST_F(GlyphCacheTest, ASizeThatNeedsTooManyPagesStartsOverAndKeepsTheOldOnesForTheFrame) {
    const PixelSize size = PixelSize::from_pixels(200);
    std::vector<PageId> used;
    // Ends once the glyphs have landed on one page more than a size may hold; the bound on `c`
    // stops the search if the font has too few glyphs.
    for (char32_t c = U'!'; c < 0x3000 && used.size() <= GlyphCache::max_pages_per_size; ++c) {
        if (!built_in->has_glyph(c)) {
            continue;
        }
        const PageId page = cache.glyph(chain(), c, size).page;
        ASSERT_LE(cache.page_count(size), GlyphCache::max_pages_per_size);
        if (page != 0 && std::ranges::find(used, page) == used.end()) {
            used.push_back(page);
        }
    }
    ASSERT_EQ(used.size(), GlyphCache::max_pages_per_size + 1) << "the font ran out of glyphs";
    // The page that went past the limit is now the only one the size has.
    EXPECT_EQ(cache.page_count(size), 1U);
    // The abandoned pages still deliver their pixels, because glyphs placed earlier in this frame
    // refer to them.
    EXPECT_EQ(cache.take_page_updates().size(), used.size());
    // The newest page stays in use. The others are due at the end of the frame, in the order they
    // were first used.
    used.pop_back();
    EXPECT_EQ(cache.end_frame(), used);
}

TEST(GlyphCacheBudget, AScreenOfDistinctCjkAt200PixelsFitsWithoutStartingOver) {
    if (!test_fonts::installed(test_fonts::noto_sans_cjk)) {
        GTEST_SKIP() << test_fonts::noto_sans_cjk << " is not installed (fonts-noto-cjk)";
    }
    FreeTypeLibrary library = FreeTypeLibrary::create().value();
    auto face = FontFace::open_file(library.get(), test_fonts::noto_sans_cjk);
    ASSERT_TRUE(face);
    GlyphCache cache;
    const PixelSize size = PixelSize::from_pixels(200);
    face->use_size(size);
    // Rounded up, so a row that is only partly visible counts too. Across, 3840 / 200 + 1 gives 20
    // columns.
    const int rows = (2160 + face->line_height() - 1) / face->line_height();
    const int columns = 3840 / 200 + 1;
    for (int i = 0; i < rows * columns; ++i) {
        cache.glyph(FontChain(&*face, {}), static_cast<char32_t>(0x4E00 + i), size);
    }
    EXPECT_LE(cache.page_count(size), GlyphCache::max_pages_per_size);
    // Starting over would make the page count small again, so the count alone could hide it; the
    // abandoned pages would be named here.
    EXPECT_TRUE(cache.end_frame().empty());
}

} // namespace
} // namespace tovrin::fonts
