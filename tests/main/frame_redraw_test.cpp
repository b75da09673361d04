// Runs in a private X server: a frame that draws again only what changed since the last one
// shows exactly the pixels a frame drawn whole shows.

#include "main/gl_textures.h"
#include "main/imgui_session.h"
#include "test_gl_window.h"

#include <SDL_opengl.h>
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <optional>
#include <vector>

namespace tovrin::runner {
namespace {

constexpr int window_size = 256;

class FrameRedrawTest : public ::testing::Test {
protected:
    void SetUp() override { gl_.open("frames", window_size); }

    // Shows a frame of widgets and shapes and reads back what the window shows (Xvfb's
    // software renderer copies its back buffer to the window and keeps it).
    std::vector<unsigned char> shown(const std::function<void(ImDrawList&)>& draw) {
        ImGuiSession::new_frame(std::nullopt);
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::SetNextWindowSize(ImVec2(200, 150));
        ImGui::Begin("panel");
        ImGui::Text("Some text");
        ImGui::Button("A button");
        ImGui::End();
        draw(*ImGui::GetForegroundDrawList());
        ImGuiSession::present(gl_.window());
        std::vector<unsigned char> pixels(static_cast<std::size_t>(window_size) * window_size * 4);
        glReadPixels(0, 0, window_size, window_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Makes the next frame draw everything: what was drawn with textures may have changed.
    static void forget_frame() {
        auto texture = create_gl_texture(1, 1, app::TextureFormat::Rgba);
        ASSERT_TRUE(texture);
        destroy_gl_texture(*texture);
    }

    test_support::TestGlWindow gl_;
};

TEST_F(FrameRedrawTest, PartlyRedrawnFramesMatchWholeOnes) {
    const auto red = [](ImDrawList& list) {
        list.AddRectFilled(ImVec2(100, 60), ImVec2(140, 90), IM_COL32(200, 0, 0, 255));
    };
    const auto green = [](ImDrawList& list) {
        list.AddRectFilled(ImVec2(120, 70), ImVec2(160, 100), IM_COL32(0, 200, 0, 255));
    };
    const std::vector<std::function<void(ImDrawList&)>> frames{
        [&](ImDrawList& list) {
            red(list);
            green(list);
            list.AddRectFilled(ImVec2(30.5f, 100.25f), ImVec2(90, 130), IM_COL32(200, 0, 0, 255),
                               6);
            list.AddText(ImVec2(40, 200), IM_COL32(0, 0, 0, 255), "first");
        },
        [&](ImDrawList& list) { // only the order of two shapes changed
            green(list);
            red(list);
            list.AddRectFilled(ImVec2(30.5f, 100.25f), ImVec2(90, 130), IM_COL32(200, 0, 0, 255),
                               6);
            list.AddText(ImVec2(40, 200), IM_COL32(0, 0, 0, 255), "first");
        },
        [](ImDrawList& list) { // moved by part of a pixel, new text, a shape across two tiles
            list.AddRectFilled(ImVec2(31.25f, 100.25f), ImVec2(90, 130), IM_COL32(200, 0, 0, 255),
                               6);
            list.AddText(ImVec2(40, 200), IM_COL32(0, 0, 0, 255), "second");
            list.AddRectFilled(ImVec2(20, 230), ImVec2(34, 240), IM_COL32(0, 0, 0, 255));
            list.AddLine(ImVec2(10, 250), ImVec2(250, 180), IM_COL32(0, 0, 255, 160), 1.5f);
        },
        [](ImDrawList& list) { // a translucent shape over what is left, drawn in a new order
            list.AddLine(ImVec2(10, 250), ImVec2(250, 180), IM_COL32(0, 0, 255, 160), 1.5f);
            list.AddCircleFilled(ImVec2(60, 115), 20, IM_COL32(0, 160, 0, 120));
            list.AddText(ImVec2(40, 200), IM_COL32(0, 0, 0, 255), "second");
        },
        [](ImDrawList&) {},
    };
    forget_frame();
    shown(frames[0]);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const std::vector<unsigned char> partly = shown(frames[i]);
        forget_frame();
        const std::vector<unsigned char> whole = shown(frames[i]);
        EXPECT_EQ(partly, whole) << "frame " << i;
        EXPECT_EQ(shown(frames[i]), whole) << "frame " << i << " unchanged";
    }
}

} // namespace
} // namespace tovrin::runner
