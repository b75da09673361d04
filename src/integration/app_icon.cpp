#include "integration/app_icon.h"

#include <algorithm>
#include <cmath>

namespace tovrin::integration {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Coverage of a rounded rectangle at a pixel centre, with one pixel of soft edge.
float rounded_rect(float x, float y, float left, float top, float right, float bottom,
                   float radius) {
    const float cx = std::clamp(x, left + radius, right - radius);
    const float cy = std::clamp(y, top + radius, bottom - radius);
    const float distance = std::hypot(x - cx, y - cy) - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void blend(Rgba& dst, Rgba src, float coverage) {
    const float a = src.a * coverage;
    dst.r = src.r * a + dst.r * (1 - a);
    dst.g = src.g * a + dst.g * (1 - a);
    dst.b = src.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
}

} // namespace

std::vector<std::uint8_t> draw_app_icon() {
    constexpr int n = app_icon_size;
    const Rgba tile{176 / 255.f, 74 / 255.f, 46 / 255.f, 1};
    const Rgba page{1, 1, 1, 1};
    const Rgba ink{0.35f, 0.36f, 0.40f, 1};
    const Rgba accent{245 / 255.f, 165 / 255.f, 36 / 255.f, 1};

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            const float x = px + 0.5f;
            const float y = py + 0.5f;
            Rgba c{0, 0, 0, 0};
            blend(c, tile, rounded_rect(x, y, 8, 8, 248, 248, 48));
            blend(c, page, rounded_rect(x, y, 64, 40, 192, 216, 12));
            for (int line = 0; line < 6; ++line) {
                const float top = 72 + line * 22.0f;
                const float right = line == 5 ? 132.0f : 168.0f;
                blend(c, ink, rounded_rect(x, y, 84, top, right, top + 8, 4));
            }
            blend(c, accent, rounded_rect(x, y, 138, 188, 170, 198, 5));
            const std::size_t at = (static_cast<std::size_t>(py) * n + px) * 4;
            const float alpha = c.a > 0 ? c.a : 1;
            pixels[at + 0] = static_cast<std::uint8_t>(std::lround(255 * c.r / alpha));
            pixels[at + 1] = static_cast<std::uint8_t>(std::lround(255 * c.g / alpha));
            pixels[at + 2] = static_cast<std::uint8_t>(std::lround(255 * c.b / alpha));
            pixels[at + 3] = static_cast<std::uint8_t>(std::lround(255 * c.a));
        }
    }
    return pixels;
}

} // namespace tovrin::integration
