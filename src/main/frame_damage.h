#pragma once
// Which pixels of a frame can differ from the frame before, from the triangles both drew.

#include <cstdint>
#include <span>
#include <vector>

namespace tovrin::runner {

// Pixels [x0, x1) x [y0, y1), rows counted from the top.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect intersection(const PixelRect& a, const PixelRect& b);

// One triangle as drawn: `key` stands for everything that decides its pixels (its vertices,
// the texture and the texture's contents, its scissor), `bounds` holds every pixel it covers.
struct DrawnTriangle {
    std::uint64_t key = 0;
    PixelRect bounds;
};

// The side of the square tiles the damage is gathered in.
inline constexpr int damage_tile = 32;
// More rectangles than this are drawn as the one rectangle around them all.
inline constexpr std::size_t max_damage_rects = 8;

// Rectangles within `frame` that hold every pixel whose colour can differ between a frame
// that drew `before` and one that draws `now`, both in drawing order over the same clear
// colour: the pixels of triangles that appeared or went, and of those drawn in another order
// relative to the rest. Whole tiles, clipped to the frame; empty when nothing changed.
std::vector<PixelRect> damaged_rects(std::span<const DrawnTriangle> before,
                                     std::span<const DrawnTriangle> now, PixelRect frame);

} // namespace tovrin::runner
