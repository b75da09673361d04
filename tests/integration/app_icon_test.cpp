#include "integration/app_icon.h"

#include <gtest/gtest.h>

namespace tovrin::integration {
namespace {

TEST(WindowIcon, IsOpaqueInsideAndTransparentInTheCorners) {
    const std::vector<std::uint8_t> icon = draw_app_icon();
    ASSERT_EQ(icon.size(), 262144u);
    const auto alpha = [&](int x, int y) { return icon[(y * app_icon_size + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(255, 255), 0);
    EXPECT_EQ(alpha(128, 128), 255);
}

} // namespace
} // namespace tovrin::integration
