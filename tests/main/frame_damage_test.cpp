/*
 * Compares the triangles of two frames and expects the rectangles that must be drawn again. Damage
 * is counted in 32-pixel tiles clipped to the frame, and neighbouring tiles are joined into larger
 * rectangles. Draw order matters as well as presence, because a later triangle covers an earlier
 * one. Most tests start from the same three triangles and vary the second list.
 */
#include "main/frame_damage.h"

#include <gtest/gtest.h>
#include <vector>

namespace tovrin::runner {
namespace {

// Neither side is a multiple of 32, so the last tile column is 8 pixels wide (192 to 200) and the
// last row 4 high (96 to 100).
constexpr PixelRect frame{.x0 = 0, .y0 = 0, .x1 = 200, .y1 = 100};

DrawnTriangle triangle(std::uint64_t key, int x0, int y0, int x1, int y1) {
    return {.key = key, .bounds = {.x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1}};
}

const std::vector<DrawnTriangle> before{
    triangle(1, 0, 0, 200, 100), // the background
    triangle(2, 10, 10, 20, 20),
    triangle(3, 100, 70, 110, 80),
};

TEST(FrameDamageTest, SameTrianglesInTheSameOrderChangeNothing) {
    EXPECT_TRUE(damaged_rects(before, before, frame).empty());
}

TEST(FrameDamageTest, TrianglesThatCameWentOrMovedDamageTheirTilesOnly) {
    struct Case {
        const char* what;
        std::vector<DrawnTriangle> now;
        std::vector<PixelRect> damage;
    };
    // A triangle that moved damages the tiles it left and those it now covers. Key 3 at y 70 to 80
    // lay in the row 64 to 96; its successor, key 5, reaches y 100 and so the row from 96 too.
    // Joined and clipped, that is {96, 64, 128, 100}.
    const std::vector<Case> cases{
        {"one appeared",
         {before[0], before[1], before[2], triangle(4, 40, 40, 50, 45)},
         {{32, 32, 64, 64}}},
        {"one went", {before[0], before[2]}, {{0, 0, 32, 32}}},
        {"one moved into the next tile row",
         {before[0], before[1], triangle(5, 100, 90, 110, 100)},
         {{96, 64, 128, 100}}},
        {"two far apart, in rows of their own",
         {before[0], triangle(6, 10, 10, 20, 21), triangle(7, 190, 90, 199, 99)},
         {{0, 0, 32, 32}, {96, 64, 128, 96}, {160, 64, 200, 100}}},
        {"one spanning tiles, joined down the rows",
         {before[0], before[1], before[2], triangle(8, 40, 5, 70, 70)},
         {{32, 0, 96, 96}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(damaged_rects(before, c.now, frame), c.damage) << c.what;
    }
}

TEST(FrameDamageTest, TrianglesDrawnInAnotherOrderDamageTheirPixels) {
    const std::vector<DrawnTriangle> swapped{before[0], before[2], before[1]};
    // The later of the two now comes first; the one drawn after it counts as changed.
    EXPECT_EQ(damaged_rects(before, swapped, frame), (std::vector<PixelRect>{{0, 0, 32, 32}}));
    // Two equal triangles keep their order: nothing changed.
    const std::vector<DrawnTriangle> twice{before[0], before[1], before[1]};
    EXPECT_TRUE(damaged_rects(twice, twice, frame).empty());
}

TEST(FrameDamageTest, DamageStaysInsideTheFrameAndManyPiecesBecomeOne) {
    // Clipping comes from both sides: y -50 to 5 leaves only the first tile row, and x -50 to 300
    // the full width.
    const std::vector<DrawnTriangle> outside{triangle(9, -50, -50, 300, 5)};
    EXPECT_EQ(damaged_rects({}, outside, frame), (std::vector<PixelRect>{{0, 0, 200, 32}}));

    std::vector<DrawnTriangle> scattered;
    // The ten dots fall into nine separate runs of tiles, three in each of the first three rows.
    // Their columns go from 0 to 5, so the one rectangle around them is 6 * 32 = 192 wide and 3 *
    // 32 = 96 high.
    for (int i = 0; i < 10; ++i) {
        scattered.push_back(
            triangle(100 + i, i * 20 % 200, (i % 3) * 40, i * 20 % 200 + 1, (i % 3) * 40 + 1));
    }
    const std::vector<PixelRect> damage = damaged_rects({}, scattered, frame);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], (PixelRect{0, 0, 192, 96}));
    EXPECT_TRUE(damaged_rects({}, {}, {0, 0, 0, 0}).empty());
}

} // namespace
} // namespace tovrin::runner
