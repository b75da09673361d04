#pragma once
// A glyph size in 1/64 pixels, the fixed point FreeType scales faces in. Sizes are rounded
// to it, so sizes that only differ below 1/64 pixel share their glyphs.

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>

namespace tovrin::fonts {

struct PixelSize {
    std::int32_t sixty_fourths = 64;

    static PixelSize from_pixels(float pixels) {
        const float clamped = std::clamp(pixels, 1.0F / 64, 4096.0F);
        return {static_cast<std::int32_t>(std::lround(clamped * 64))};
    }
    float pixels() const { return static_cast<float>(sixty_fourths) / 64; }

    friend auto operator<=>(const PixelSize&, const PixelSize&) = default;
};

} // namespace tovrin::fonts
