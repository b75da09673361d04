/*
 * Opens a window in a fixed order: context attributes, hidden window, size and place, icon,
 * context, and only then is it shown. The GlWindow under construction owns each piece as soon as
 * it exists, so an early return on failure cleans up through the destructor. Ownership moves but
 * is not copied.
 */
#include "main/gl_window.h"

#include "main/display_scale.h"
#include "main/window_fit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tovrin::runner {
namespace {

// SDL keeps its error text in storage that later calls can overwrite, so it is copied at once.
std::unexpected<std::string> sdl_failure() {
    return std::unexpected(std::string(SDL_GetError()));
}

// SDL applies these when it creates the window and the context, so they must be set before both.
void request_context_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The screen's work area, which leaves out task bars and docks.
ScreenRect work_area(int display) {
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return {};
    }
    return {.x = usable.x, .y = usable.y, .width = usable.w, .height = usable.h};
}

FrameSizes frame_sizes(SDL_Window* window) {
    FrameSizes frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0) {
        // Drops whatever a failed query may have written and answers with default sizes.
        return {};
    }
    return frame;
}

// Created hidden: sizes set on a window already shown make SDL wait for the window manager's
// answer. Sized in points on the display the window opens on, within its work area.
SDL_Window* create_window(const WindowOptions& options) {
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                              SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        return nullptr;
    }
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative index, when SDL cannot tell the display, is scaled as display 0, while work_area
    // gets it unchanged and returns a default rectangle.
    const float scale = display_scale(std::max(display, 0));
    const WindowFit fit =
        fit_window(scaled(options.width, scale), scaled(options.height, scale),
                   scaled(options.min_width, scale), scaled(options.min_height, scale),
                   work_area(display), frame_sizes(window));
    SDL_SetWindowMinimumSize(window, fit.min_width, fit.min_height);
    SDL_SetWindowSize(window, fit.inner.width, fit.inner.height);
    if (fit.placed) {
        SDL_SetWindowPosition(window, fit.inner.x, fit.inner.y);
    }
    return window;
}

void set_icon(SDL_Window* window, const WindowOptions& options) {
    // The picture must be square RGBA: a side of 64 needs 64 * 64 * 4 = 16384 bytes. Any other
    // amount leaves the window without this icon.
    if (options.icon_rgba.size() !=
        static_cast<std::size_t>(options.icon_size) * options.icon_size * 4) {
        return;
    }
    // The surface borrows the pixels instead of copying them, and SDL only reads them here, hence
    // the const_cast. Freeing the surface leaves them with options.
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
        // The error text is copied before gl is destroyed, whose destructor then removes the
        // window.
        return sdl_failure();
    }
    SDL_GL_MakeCurrent(gl.window_, gl.context_);
    SDL_GL_SetSwapInterval(1);
    SDL_ShowWindow(gl.window_);
    return gl;
}

GlWindow::GlWindow(GlWindow&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for. A moved-from object holds nulls and
    // frees nothing.
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

} // namespace tovrin::runner
