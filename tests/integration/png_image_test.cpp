#include "../support/scratch_folder.h"
#include "integration/png_image.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tovrin::integration {
namespace {

// An independent reader decodes what was written: ImageMagick, where the machine has it.
TEST(PngImage, DecodesBackToTheSamePixels) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    // Wide enough that the image data needs several stored blocks.
    constexpr int width = 300;
    constexpr int height = 70;
    std::vector<std::uint8_t> pixels(width * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 1024);
    }
    test_support::ScratchFolder folder;
    const auto png_path = folder / "image.png";
    const auto raw_path = folder / "image.rgba";
    std::ofstream(png_path, std::ios::binary) << encode_png(pixels, width, height);
    const std::string command =
        "convert '" + png_path.string() + "' -depth 8 'rgba:" + raw_path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream raw(raw_path, std::ios::binary);
    const std::vector<std::uint8_t> decoded{std::istreambuf_iterator<char>(raw), {}};
    EXPECT_EQ(decoded, pixels);
}

} // namespace
} // namespace tovrin::integration
