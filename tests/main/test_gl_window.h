#pragma once
// A real window with an OpenGL context and ImGui on it, for the tests that run in a private X
// server and read back what the window shows.

#include "main/gl_window.h"
#include "main/imgui_session.h"
#include "main/sdl_session.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tovrin::test_support {

class TestGlWindow {
public:
    // A square window `size` pixels wide; a failure fails the calling test.
    void open(const std::string& title, int size) {
        const runner::WindowOptions options{.title = title,
                                            .app_id = "tovrin-test",
                                            .width = size,
                                            .height = size,
                                            .icon_rgba = {}};
        auto started = runner::SdlSession::start(options);
        ASSERT_TRUE(started) << started.error();
        sdl_.emplace(std::move(*started));
        auto opened = runner::GlWindow::open(options);
        ASSERT_TRUE(opened) << opened.error();
        window_.emplace(std::move(*opened));
        auto imgui = runner::ImGuiSession::start(*window_);
        ASSERT_TRUE(imgui) << imgui.error();
        imgui_.emplace(std::move(*imgui));
    }

    SDL_Window* window() const { return window_->window(); }

private:
    std::optional<runner::SdlSession> sdl_;
    std::optional<runner::GlWindow> window_;
    std::optional<runner::ImGuiSession> imgui_;
};

} // namespace tovrin::test_support
