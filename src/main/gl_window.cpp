/*
 * Opens an SDL window with an OpenGL context and owns both. GlWindow::open stores each handle in
 * the object as soon as it exists, so an early return on failure lets the destructor release what
 * was already made.
 */
#include "main/gl_window.h"

#include "main/display_scale.h"

#include <cstdint>
#include <utility>

namespace tovrin {
namespace {

std::unexpected<std::string> sdl_failure() {
    // The message is copied at once, so SDL calls made by the destructor on the way out cannot
    // replace it.
    return std::unexpected(std::string(SDL_GetError()));
}

void request_context_attributes() {
    // SDL applies these when the window and its context are created, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Sized in points on the display the window opens on.
SDL_Window* create_window(const WindowOptions& options) {
    // SDL_WINDOWPOS_CENTERED means the centre of display 0, hence that display's scale.
    const float scale = display_scale(0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         scaled(options.width, scale), scaled(options.height, scale),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) {
        SDL_SetWindowMinimumSize(window, scaled(options.min_width, scale),
                                 scaled(options.min_height, scale));
    }
    return window;
}

void set_icon(SDL_Window* window, const WindowOptions& options) {
    // A mismatch leaves the window without this icon instead of letting SDL read past the data. An
    // icon of size 32 needs 32 * 32 * 4 = 4096 bytes.
    if (options.icon_rgba.size() !=
        static_cast<std::size_t>(options.icon_size) * options.icon_size * 4) {
        return;
    }
    // The surface borrows the pixels and does not write to them here. SDL_SetWindowIcon makes its
    // own copy, so the surface can be freed right after.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(options.icon_rgba.data()), options.icon_size, options.icon_size,
        32, options.icon_size * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

} // namespace

std::expected<GlWindow, std::string> GlWindow::open(const WindowOptions& options) {
    request_context_attributes();
    GlWindow gl;
    gl.window_ = create_window(options);
    if (!gl.window_) {
        return sdl_failure();
    }
    set_icon(gl.window_, options);
    gl.context_ = SDL_GL_CreateContext(gl.window_);
    if (!gl.context_) {
        return sdl_failure();
    }
    SDL_GL_MakeCurrent(gl.window_, gl.context_);
    // Buffer swaps wait for the display's refresh. The result is ignored, so a driver that refuses
    // this does not stop the window from opening.
    SDL_GL_SetSwapInterval(1);
    return gl;
}

// The source is left with null handles, so only the new object releases them.
GlWindow::GlWindow(GlWindow&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for. Either handle may be null after a failed
    // open or a move.
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

} // namespace tovrin
