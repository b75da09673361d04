#pragma once
// Dear ImGui on the native window: its context and the SDL2 and OpenGL 3 backends.

#include "main/gl_window.h"

#include <expected>
#include <imgui.h>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::runner {

class ImGuiSession {
public:
    static std::expected<ImGuiSession, std::string> start(const GlWindow& window);

    ImGuiSession(ImGuiSession&& other) noexcept;
    ImGuiSession& operator=(ImGuiSession&&) = delete;
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;
    ~ImGuiSession();

    // Starts the widget frame; the frame's events must have been handed to ImGui first.
    // `pointer` is where the window's own events last put the pointer, in the toolkit's
    // coordinates, while it is over the window.
    static void new_frame(std::optional<ImVec2> pointer);
    // Draws the widget frame and shows it in the window. Only the pixels that can differ from
    // the last frame are drawn again, into a kept copy of it (held with the context, as its
    // user data), which then goes to the window whole; a frame that changed no pixel is not
    // shown again unless the window system asked for its contents.
    static void present(SDL_Window* window);
    // Whether a window that appeared in this frame was kept hidden while ImGui measured its
    // automatic size: it shows only in the next frame, which nothing else may bring.
    static bool measured_new_windows();

private:
    struct KeptFrame;

    ImGuiSession();
    bool context_ = false;
    bool sdl_backend_ = false;
    bool gl_backend_ = false;
    std::unique_ptr<KeptFrame> kept_frame_;
};

} // namespace tovrin::runner
