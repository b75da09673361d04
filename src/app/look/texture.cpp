/*
 * Works out pixel sizes and checks texture requests by arithmetic alone, returning an error text
 * instead of calling the renderer.
 */
#include "app/look/texture.h"

namespace tovrin::app {

std::size_t bytes_per_pixel(TextureFormat format) {
    return format == TextureFormat::Rgba ? 4 : 1;
}

std::expected<void, std::string> check_texture_size(int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::unexpected(std::string("A texture needs a width and a height."));
    }
    return {};
}

std::expected<void, std::string> check_texture_update(const Texture& texture, TextureRect rect,
                                                      std::size_t pixel_bytes) {
    // Subtracting avoids the overflow that x + width could cause: at x 200 in a texture 256 wide,
    // 56 pixels remain and a width of 57 is refused. An empty rectangle inside passes.
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
        rect.width > texture.width - rect.x || rect.height > texture.height - rect.y) {
        return std::unexpected(std::string("The texture update lies outside the texture."));
    }
    // A 10 x 4 update needs 160 bytes as Rgba and 40 as Alpha.
    const std::size_t expected = static_cast<std::size_t>(rect.width) *
                                 static_cast<std::size_t>(rect.height) *
                                 bytes_per_pixel(texture.format);
    if (pixel_bytes != expected) {
        return std::unexpected(std::string("The texture update has the wrong number of bytes."));
    }
    return {};
}

} // namespace tovrin::app
