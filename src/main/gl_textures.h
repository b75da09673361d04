#pragma once
// Textures for the App's own drawing, made in the window's OpenGL context. ImGui's OpenGL 3
// backend draws any of them by its id.

#include "app/look/texture.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace tovrin::runner {

std::expected<app::Texture, std::string> create_gl_texture(int width, int height,
                                                           app::TextureFormat format);
std::expected<void, std::string> update_gl_texture(const app::Texture& texture,
                                                   app::TextureRect rect,
                                                   std::span<const std::uint8_t> pixels);
void destroy_gl_texture(const app::Texture& texture);

// Goes up whenever one of these textures is made, changed or destroyed: what was drawn with
// them may look different.
std::uint64_t gl_texture_changes();

} // namespace tovrin::runner
