/*
 * Drawing goes into a texture attached to a framebuffer object, whose pixels outlive a buffer
 * swap, and is copied from there to the window. A frame calls bind, draws as much as the returned
 * Kept value requires, then calls present, which copies the size that bind recorded. The texture
 * gets new storage only when that size changes.
 */
#include "main/gl_frame_cache.h"

#include <SDL.h>
#include <utility>

namespace tovrin::runner {
namespace {

template <typename Function>
bool load(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

} // namespace

std::optional<GlFrameCache> GlFrameCache::create() {
    Functions gl;
    // The chain stops at the first function that cannot be found, so a GlFrameCache exists only
    // with every pointer set.
    const bool loaded = load(gl.gen_framebuffers, "glGenFramebuffers") &&
                        load(gl.delete_framebuffers, "glDeleteFramebuffers") &&
                        load(gl.bind_framebuffer, "glBindFramebuffer") &&
                        load(gl.framebuffer_texture_2d, "glFramebufferTexture2D") &&
                        load(gl.check_framebuffer_status, "glCheckFramebufferStatus") &&
                        load(gl.blit_framebuffer, "glBlitFramebuffer");
    if (!loaded) {
        return std::nullopt;
    }
    return GlFrameCache(gl);
}

GlFrameCache::GlFrameCache(const Functions& gl) : gl_(gl) {
    gl_.gen_framebuffers(1, &framebuffer_);
    glGenTextures(1, &colour_);
}

// Zeroed names make the moved-from object's destructor skip both deletes, so each GL object has
// one owner.
GlFrameCache::GlFrameCache(GlFrameCache&& other) noexcept
    : gl_(other.gl_), framebuffer_(std::exchange(other.framebuffer_, 0)),
      colour_(std::exchange(other.colour_, 0)), width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

GlFrameCache::~GlFrameCache() {
    if (framebuffer_ != 0) {
        gl_.delete_framebuffers(1, &framebuffer_);
    }
    if (colour_ != 0) {
        glDeleteTextures(1, &colour_);
    }
}

std::optional<GlFrameCache::Kept> GlFrameCache::bind(int width, int height) {
    if (framebuffer_ == 0 || colour_ == 0 || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    gl_.bind_framebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (width == width_ && height == height_) {
        return Kept::frame;
    }
    GLint bound_texture = 0;
    // Giving the texture storage needs it bound, so the caller's binding is noted here and put
    // back afterwards.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound_texture);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Given as BGRA, the layout of the window's own buffers, software renderers store it so
    // and copy it to the window without converting each pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound_texture));
    gl_.framebuffer_texture_2d(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (gl_.check_framebuffer_status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl_.bind_framebuffer(GL_FRAMEBUFFER, 0);
        // A zero size matches no later request, so the next bind tries again even at the same
        // size.
        width_ = 0;
        height_ = 0;
        return std::nullopt;
    }
    width_ = width;
    height_ = height;
    // New storage has undefined pixels, so the caller must draw the whole picture.
    return Kept::nothing;
}

void GlFrameCache::present() {
    gl_.bind_framebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.bind_framebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor box, so one left from drawing would cut the copy. The test
    // stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    gl_.blit_framebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    unbind();
}

void GlFrameCache::unbind() {
    gl_.bind_framebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace tovrin::runner
