// The first window within the screen's work area, less its frame.

#include "main/window_fit.h"

#include <gtest/gtest.h>

namespace tovrin::runner {
namespace {

// The frame takes 16 pixels of width and 38 of height. With room to spare, x is (1920 - 1200 - 16)
// / 2 + 8 = 360 and y is (1040 - 800 - 38) / 2 + 30 = 131: the framed window is centred, and inner
// is its content without the frame. At 320 x 200 the content gets 304 x 162 and the minimum size
// drops with it, since 360 x 240 would not fit.
TEST(WindowFit, TheWindowShrinksToTheWorkAreaLessItsFrameAndIsCentredThere) {
    const FrameSizes frame{.top = 30, .left = 8, .bottom = 8, .right = 8};
    const struct {
        const char* what;
        ScreenRect work_area;
        WindowFit expected;
    } cases[] = {
        {"room to spare",
         {0, 0, 1920, 1040},
         {.inner = {360, 131, 1200, 800}, .placed = true, .min_width = 360, .min_height = 240}},
        // 125 % on 1366 x 768 with a task bar of 48: 1200 x 800 does not fit.
        {"too small for the window",
         {0, 0, 1366, 720},
         {.inner = {83, 30, 1200, 682}, .placed = true, .min_width = 360, .min_height = 240}},
        {"a second screen left of the first, its work area below a top bar",
         {-1280, 32, 1280, 568},
         {.inner = {-1240, 62, 1200, 530}, .placed = true, .min_width = 360, .min_height = 240}},
        {"smaller than the minimum size",
         {0, 0, 320, 200},
         {.inner = {8, 30, 304, 162}, .placed = true, .min_width = 304, .min_height = 162}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fit_window(1200, 800, 360, 240, c.work_area, frame), c.expected) << c.what;
    }
}

TEST(WindowFit, AnUnknownWorkAreaKeepsTheSizeAskedForAndLeavesThePlaceToTheSystem) {
    // An empty rectangle stands for the unknown work area. As placed is false, the position in
    // inner is left unchecked.
    const WindowFit fit = fit_window(960, 640, 360, 240, {}, {});
    EXPECT_FALSE(fit.placed);
    EXPECT_EQ(fit.inner.width, 960);
    EXPECT_EQ(fit.inner.height, 640);
    EXPECT_EQ(fit.min_width, 360);
}

} // namespace
} // namespace tovrin::runner
