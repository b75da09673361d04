// The interface font grows with what the window shows: characters beyond its first ranges are
// added from the font itself, and from a font the matcher finds when it lacks them.

#include "app_fixture.h"
#include "platform/font_for_char.h"

namespace tovrin::app {
namespace {

using UiFontInApp = AppTest;

bool atlas_has(char32_t c) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    return !atlas.Fonts.empty() && atlas.Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(c));
}

TEST_F(UiFontInApp, ANoticeBringsItsCharactersIntoTheAtlas) {
    if (!platform::find_font_for_char(U'\u65e5')) {
        GTEST_SKIP() << "no font on this system has U+65E5";
    }
    auto app = make_app();
    frame(*app);
    ASSERT_FALSE(atlas_has(U'\u0531'));
    ASSERT_FALSE(atlas_has(U'\u65e5'));
    app->set_notice("\xd4\xb1 \xe6\x97\xa5"); // Armenian Ayb, and the ideograph for day
    frame(*app);
    EXPECT_FALSE(window_.repaint_delays.empty()) << "the next frame comes to rebuild the atlas";
    for (int i = 0; i < 3; ++i) {
        frame(*app);
    }
    EXPECT_TRUE(atlas_has(U'\u0531')) << "from the interface font's own glyphs";
    EXPECT_TRUE(atlas_has(U'\u65e5')) << "from the matcher's font";
}

} // namespace
} // namespace tovrin::app
