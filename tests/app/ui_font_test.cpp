// The interface font grows with what the window shows: characters beyond its first ranges are
// added from the font itself, and from the editor's fallbacks when it lacks them, characters
// above U+FFFF included.

#include "app_fixture.h"
#include "platform/font_for_char.h"
#include "platform/platform.h"

#include <filesystem>
#include <iostream>

namespace tovrin::app {
namespace {

using UiFontInApp = AppTest;

// Looks only in the first font and counts an empty atlas as lacking the character.
// FindGlyphNoFallback returns null for a missing glyph, where FindGlyph would return the
// replacement glyph and make every character seem present.
bool atlas_has(char32_t c) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    return !atlas.Fonts.empty() && atlas.Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(c));
}

TEST_F(UiFontInApp, ANoticeBringsItsCharactersIntoTheAtlas) {
    struct Case {
        char32_t c;
        const char* utf8;
        const char* where;
    };
    const Case cases[] = {
        {U'\u0531', "\xd4\xb1", "Armenian Ayb, from the interface font's own glyphs"},
        {U'\u65e5', "\xe6\x97\xa5", "the ideograph for day, from the matcher's font"},
        {U'\U0001F600', "\xf0\x9f\x98\x80", "an emoji, above U+FFFF"},
        {U'\U00020B9F', "\xf0\xa0\xae\x9f", "an ideograph above U+FFFF"},
    };
    auto app = make_app();
    frame(*app);
    std::string notice;
    for (const Case& each : cases) {
        // Without this check first, a character already in the atlas would pass at the end whether
        // or not the notice had any effect.
        ASSERT_FALSE(atlas_has(each.c)) << each.where;
        notice += each.utf8;
        notice += ' ';
    }
    app->set_notice(notice);
    frame(*app);
    EXPECT_FALSE(window_.repaint_delays.empty()) << "the next frame comes to rebuild the atlas";
    for (int i = 0; i < 3; ++i) {
        frame(*app);
    }
    for (const Case& each : cases) {
        // A system without a font for the character cannot fail the test: the gap is printed and
        // the other cases still run.
        if (!platform::find_font_for_char(each.c)) {
            std::cout << "no font on this system has U+" << std::hex
                      << static_cast<unsigned>(each.c) << std::dec << "\n";
            continue;
        }
        EXPECT_TRUE(atlas_has(each.c)) << each.where;
    }
}

TEST_F(UiFontInApp, TheWindowsFallbackFilesServeTheInterfaceWithoutAMatcher) {
    const auto interface_font = platform::find_font_family("DejaVu Sans");
    const auto cjk = platform::find_font_for_char(U'\u65e5');
    // The link below carries only the file, not a face index, so the character must be in the
    // file's first face.
    if (!interface_font || !cjk || cjk->face_index != 0) {
        GTEST_SKIP() << "needs DejaVu Sans and a CJK font whose first face has U+65E5";
    }
    const std::filesystem::path fonts = folder_ / "Windows" / "Fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::create_symlink(cjk->file, fonts / "msyh.ttc");
    // The empty find_for_char leaves the linked file in the folders as the source for the
    // ideographs. The lambdas hold test locals by reference, so the app has to be made and used
    // within this test.
    adjust_environment_ = [&](AppEnvironment& env) {
        env.font_sources =
            fonts::FontSources{.folders = fonts::font_folders(folder_ / "Windows", std::nullopt),
                               .find_family = [&](std::string_view) { return interface_font; },
                               .find_for_char = {}};
    };
    auto app = make_app();
    frame(*app);
    app->set_notice("\xe6\x97\xa5\xe6\x9c\xac.txt"); // 日本.txt
    for (int i = 0; i < 4; ++i) {
        frame(*app);
    }
    EXPECT_TRUE(atlas_has(U'\u65e5'));
    EXPECT_TRUE(atlas_has(U'\u672c'));
}

} // namespace
} // namespace tovrin::app
