#pragma once
// The native window with its OpenGL 3 context, made current on the calling thread.

#include "main/window_options.h"

#include <SDL.h>
#include <expected>
#include <string>

namespace tovrin::runner {

class GlWindow {
public:
    // Needs a started SdlSession. The error is the window system's description.
    static std::expected<GlWindow, std::string> open(const WindowOptions& options);

    GlWindow(GlWindow&& other) noexcept;
    GlWindow& operator=(GlWindow&&) = delete;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace tovrin::runner
