// Runs in a private X server: textures made in the window's context are drawn by ImGui's
// renderer, coverage textures in the colour of their vertices.

#include "main/gl_textures.h"
#include "main/imgui_session.h"
#include "test_gl_window.h"

#include <SDL_opengl.h>
#include <array>
#include <gtest/gtest.h>
#include <imgui.h>
#include <optional>

namespace tovrin::runner {
namespace {

// Used for both width and height, and again when a row is flipped for reading back.
constexpr int window_size = 128;

class GlTexturesTest : public ::testing::Test {
protected:
    void SetUp() override { gl_.open("textures", window_size); }

    // Draws the texture pixel for pixel at the window's top-left corner, as glyphs are
    // drawn, and reads back the pixel at (x, y) of the frame shown (Xvfb's software renderer
    // copies its back buffer to the window and keeps it).
    std::array<int, 3> drawn_pixel(const app::Texture& texture, ImU32 tint, int x, int y) {
        ImGuiSession::new_frame(std::nullopt);
        ImGui::GetForegroundDrawList()->AddImage(
            texture.id, ImVec2(0, 0),
            ImVec2(static_cast<float>(texture.width), static_cast<float>(texture.height)),
            ImVec2(0, 0), ImVec2(1, 1), tint);
        ImGuiSession::present(gl_.window());
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, window_size - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }

    test_support::TestGlWindow gl_;
};

using Rgb = std::array<int, 3>;
// What a pixel reads when nothing, or only a fully transparent texel, was drawn over it.
constexpr Rgb background{8, 8, 8};

TEST_F(GlTexturesTest, CoverageTakesTheVertexColourAndSubRectanglesReplaceOnlyTheirPixels) {
    auto texture = create_gl_texture(4, 4, app::TextureFormat::Alpha);
    ASSERT_TRUE(texture) << texture.error();
    // One byte for each of the 4 x 4 pixels. Zeroing them all first gives the pixels outside the
    // later update a known value.
    const std::vector<std::uint8_t> clear(16, 0);
    ASSERT_TRUE(update_gl_texture(*texture, {0, 0, 4, 4}, clear));
    const std::vector<std::uint8_t> covered(4, 255);
    // The rectangle is x, y, width, height, so it covers columns 2 and 3 of rows 0 and 1, with 2 x
    // 2 = 4 bytes.
    ASSERT_TRUE(update_gl_texture(*texture, {2, 0, 2, 2}, covered)); // the top-right quarter

    const ImU32 red = IM_COL32(255, 0, 0, 255);
    // (3, 1) lies inside the updated quarter; (1, 1) is to its left and (3, 3) below it, so both
    // must still be empty.
    EXPECT_EQ(drawn_pixel(*texture, red, 3, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(drawn_pixel(*texture, red, 1, 1), background);
    EXPECT_EQ(drawn_pixel(*texture, red, 3, 3), background);
    destroy_gl_texture(*texture);
}

TEST_F(GlTexturesTest, RgbaPixelsAreDrawnAsGiven) {
    auto texture = create_gl_texture(2, 2, app::TextureFormat::Rgba);
    ASSERT_TRUE(texture) << texture.error();
    // Four bytes a pixel, rows from the top down: 2 x 2 x 4 = 16 bytes.
    const std::vector<std::uint8_t> pixels{
        255, 0, 0,   255, 0, 255, 0, 255, // top row: red, green
        0,   0, 255, 255, 0, 0,   0, 0,   // bottom row: blue, transparent
    };
    ASSERT_TRUE(update_gl_texture(*texture, {0, 0, 2, 2}, pixels));
    const std::vector<std::uint8_t> white{255, 255, 255, 255};
    // Replaces the blue pixel at column 0, row 1, which is why white is expected there below.
    ASSERT_TRUE(update_gl_texture(*texture, {0, 1, 1, 1}, white));

    // Opaque white multiplies each channel by one, so the texture's own colours come through.
    const ImU32 untinted = IM_COL32_WHITE;
    EXPECT_EQ(drawn_pixel(*texture, untinted, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(drawn_pixel(*texture, untinted, 1, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(drawn_pixel(*texture, untinted, 0, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(drawn_pixel(*texture, untinted, 1, 1), background);
    destroy_gl_texture(*texture);
}

TEST_F(GlTexturesTest, UpdatesOutsideTheTextureOrOfTheWrongSizeAreRefused) {
    auto texture = create_gl_texture(4, 4, app::TextureFormat::Alpha);
    ASSERT_TRUE(texture) << texture.error();
    const std::vector<std::uint8_t> four(4, 255);
    // Starts at column 3 and is 2 wide, so it would end at column 5 of a texture 4 wide. The byte
    // count is right, which leaves the position as the reason for the refusal.
    EXPECT_FALSE(update_gl_texture(*texture, {3, 3, 2, 2}, four));
    EXPECT_FALSE(update_gl_texture(*texture, {-1, 0, 2, 2}, four));
    EXPECT_FALSE(update_gl_texture(*texture, {0, 0, 2, 1}, four)) << "four bytes for two pixels";
    // A texture without width is refused at creation, so there is nothing to destroy.
    EXPECT_FALSE(create_gl_texture(0, 4, app::TextureFormat::Rgba));
    destroy_gl_texture(*texture);
}

} // namespace
} // namespace tovrin::runner
