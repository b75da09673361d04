#pragma once
// A framebuffer that keeps the window's last frame, so that a frame draws only the pixels
// that changed and then copies the whole picture to the window's back buffer. Needs the
// window's OpenGL context current.

#include <SDL_opengl.h>
#include <optional>

namespace tovrin::runner {

class GlFrameCache {
public:
    // Nothing when the context has no framebuffer objects.
    static std::optional<GlFrameCache> create();

    GlFrameCache(GlFrameCache&& other) noexcept;
    GlFrameCache& operator=(GlFrameCache&&) = delete;
    GlFrameCache(const GlFrameCache&) = delete;
    GlFrameCache& operator=(const GlFrameCache&) = delete;
    ~GlFrameCache();

    enum class Kept { frame, nothing };
    // Makes the cache the target of drawing, `width` by `height` pixels. Whether it still
    // holds the last frame: not after a change of size. Nothing when it cannot be drawn into.
    std::optional<Kept> bind(int width, int height);
    // Copies the cache to the window's back buffer and makes that the target again.
    void present();
    // Makes the window's back buffer the target again.
    void unbind();

private:
    struct Functions {
        PFNGLGENFRAMEBUFFERSPROC gen_framebuffers = nullptr;
        PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers = nullptr;
        PFNGLBINDFRAMEBUFFERPROC bind_framebuffer = nullptr;
        PFNGLFRAMEBUFFERTEXTURE2DPROC framebuffer_texture_2d = nullptr;
        PFNGLCHECKFRAMEBUFFERSTATUSPROC check_framebuffer_status = nullptr;
        PFNGLBLITFRAMEBUFFERPROC blit_framebuffer = nullptr;
    };

    explicit GlFrameCache(const Functions& gl);

    Functions gl_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace tovrin::runner
