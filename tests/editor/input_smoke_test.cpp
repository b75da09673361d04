/*
 * Checks that zoom scales the font size as a percentage, held between 4 and 200: 360 becomes 200.
 */
#include "editor/editor_style.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

TEST(EditorFontSize, ZoomScalesTheFontWithinItsBounds) {
    EXPECT_EQ(editor_font_size(15, 100), 15);
    EXPECT_EQ(editor_font_size(15, 10), 4);
    EXPECT_EQ(editor_font_size(72, 500), 200);
    EXPECT_EQ(editor_font_size(20, 150), 30);
}

} // namespace
} // namespace tovrin::editor
