#pragma once
// Textures the renderer holds for the App: what it asks for and how an update is checked.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <imgui.h>
#include <string>

namespace tovrin::app {

enum class TextureFormat : std::uint8_t {
    Rgba,  // four bytes a pixel, red first, not premultiplied
    Alpha, // one byte a pixel: coverage, drawn in the colour of the vertices
};

// `id` goes into ImGui's draw lists (AddImage, PushTextureID).
struct Texture {
    ImTextureID id = nullptr;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba;
};

// A part of a texture, in its pixels.
struct TextureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::size_t bytes_per_pixel(TextureFormat format);

std::expected<void, std::string> check_texture_size(int width, int height);

// An update must lie inside the texture and bring exactly rect.width x rect.height pixels.
std::expected<void, std::string> check_texture_update(const Texture& texture, TextureRect rect,
                                                      std::size_t pixel_bytes);

} // namespace tovrin::app
