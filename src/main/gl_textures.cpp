/*
 * Makes, fills and deletes OpenGL textures whose GL name travels in the id of an app::Texture.
 * Sizes and update rectangles are checked before GL is touched, and both kinds of pixels are
 * stored as RGBA, with alpha-only ones widened on upload. Creating and updating put back the
 * texture binding they found, and successful changes raise one shared counter.
 */
#include "main/gl_textures.h"

#include <SDL_opengl.h>
#include <cstddef>
#include <vector>

namespace tovrin::runner {
namespace {

// Undoes the cast with which create_gl_texture stores the name as an ImTextureID.
GLuint gl_name(const app::Texture& texture) {
    return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(texture.id));
}

// Keeps the texture binding the renderer had.
class BoundTexture {
public:
    explicit BoundTexture(GLuint name) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    ~BoundTexture() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_)); }
    BoundTexture(const BoundTexture&) = delete;
    BoundTexture& operator=(const BoundTexture&) = delete;

private:
    GLint previous_ = 0;
};

// glGetError hands back one recorded flag per call, so it is called until none is left.
void clear_gl_errors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// ImGui's shader multiplies the vertex colour by the texture's RGBA, so coverage is kept as
// white with that alpha. One texture format also works in every context version.
std::vector<std::uint8_t> white_with_alpha(std::span<const std::uint8_t> alpha) {
    // Everything starts at 255 and only each fourth byte is replaced: alpha {0, 128} becomes 255,
    // 255, 255, 0, 255, 255, 255, 128.
    std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4 + 3] = alpha[i];
    }
    return rgba;
}

// Counts every change to any texture's contents or name, on the GL thread.
std::uint64_t changes = 0;

} // namespace

std::uint64_t gl_texture_changes() {
    return changes;
}

std::expected<app::Texture, std::string> create_gl_texture(int width, int height,
                                                           app::TextureFormat format) {
    if (auto checked = app::check_texture_size(width, height); !checked) {
        return std::unexpected(checked.error());
    }
    // An error left by earlier drawing would otherwise be taken for a failure of this texture.
    clear_gl_errors();
    GLuint name = 0;
    glGenTextures(1, &name);
    {
        BoundTexture bound(name);
        // The default minifying filter reads mipmaps. Only level 0 exists here, so without this
        // line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Reserves storage only: the pixels are undefined until update_gl_texture writes them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return std::unexpected(std::string("The texture could not be made."));
    }
    ++changes;
    return app::Texture{.id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(name)),
                        .width = width,
                        .height = height,
                        .format = format};
}

std::expected<void, std::string> update_gl_texture(const app::Texture& texture,
                                                   app::TextureRect rect,
                                                   std::span<const std::uint8_t> pixels) {
    if (auto checked = app::check_texture_update(texture, rect, pixels.size()); !checked) {
        return checked;
    }
    // Declared outside the branch because pixels may point into it until the upload is done.
    std::vector<std::uint8_t> expanded;
    if (texture.format == app::TextureFormat::Alpha) {
        expanded = white_with_alpha(pixels);
        pixels = expanded;
    }
    BoundTexture bound(gl_name(texture));
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    ++changes;
    return {};
}

void destroy_gl_texture(const app::Texture& texture) {
    const GLuint name = gl_name(texture);
    glDeleteTextures(1, &name);
    // GL may give the freed name to a later texture, so an equal id alone does not prove equal
    // contents.
    ++changes;
}

} // namespace tovrin::runner
