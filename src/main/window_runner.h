#pragma once
// Runs the native window: SDL2 with an OpenGL 3 context and Dear ImGui on top. It sleeps until
// input arrives or the earliest requested repaint is due, turns the window system's events into
// an InputFrame per frame and hands it to the application.

#include "app/frame_client.h"
#include "app/window_port.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tovrin {

struct WindowOptions {
    std::string title;
    std::string app_id;
    int width = 0; // inner sizes in points
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    int icon_size = 0;
    std::span<const std::uint8_t> icon_rgba;
};

using AppCreator = std::function<std::expected<std::unique_ptr<app::FrameClient>, std::string>(
    app::WindowPort& window)>;

// Returns when the window has closed, or the window system's description of what failed.
std::expected<void, std::string> run_window(const WindowOptions& options,
                                            const AppCreator& create_app);

} // namespace tovrin
