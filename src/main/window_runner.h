#pragma once
// Runs the native window: SDL2 with an OpenGL 3 context and Dear ImGui on top. It sleeps until
// input arrives or the earliest requested repaint is due, turns the window system's events into
// an InputFrame per frame and hands it to the application.

#include "app/window/frame_client.h"
#include "app/window/window_port.h"
#include "main/window_options.h"

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace tovrin::runner {

using AppCreator = std::function<std::expected<std::unique_ptr<app::FrameClient>, std::string>(
    app::WindowPort& window)>;

// Returns when the window has closed, or the window system's description of what failed.
std::expected<void, std::string> run_window(const WindowOptions& options,
                                            const AppCreator& create_app);

} // namespace tovrin::runner
