/*
 * Checks how the editor's fonts pick a face, place and draw glyphs, and take in fallback faces for
 * characters the chosen font lacks. Most tests share a fixture with a scratch Windows font folder
 * and a matcher that answers from a table, which lets them decide what is found and count the
 * questions asked. A missing character shows a box until add_fallbacks is called for it, and pages
 * dropped by a font change are reported by the next end_frame. The last tests use the system's own
 * matcher.
 */
#include "../support/fontconfig_leaks.h"
#include "../support/scratch_folder.h"
#include "font_fixtures.h"
#include "fonts/editor_fonts.h"
#include "fonts/freetype_library.h"
#include "fonts/glyph_image.h"
#include "platform/font_for_char.h"

#include <gtest/gtest.h>
#include <numeric>

namespace tovrin::fonts {
namespace {

namespace fs = std::filesystem;
using test_fonts::FakeMatcher;

constexpr char32_t snowman = U'\u2603';
// Lies above U+FFFF, so it also covers lookups of characters that do not fit in 16 bits.
constexpr char32_t double_struck_a = U'\U0001D538';
constexpr char32_t thai_ko_kai = U'\u0E01';
// The last private use code point. Unicode assigns it no character, so fonts can be expected to
// lack it.
constexpr char32_t no_font_has = U'\U0010FFFD';

TEST(BuiltInFont, IsATrueTypeFontWithEveryPrintableAsciiGlyph) {
    auto library = FreeTypeLibrary::create();
    ASSERT_TRUE(library);
    auto face = FontFace::open_static(library->get(), built_in_font_data());
    ASSERT_TRUE(face) << face.error();
    EXPECT_TRUE(FT_IS_SFNT(face->get()));
    EXPECT_STREQ(face->get()->family_name, "Hack");
    // Runs from the space to the tilde, 0x20 to 0x7E; 0x7F is a control character.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        EXPECT_TRUE(face->has_glyph(c)) << static_cast<unsigned>(c);
    }
}

// A Windows font folder of the test's own, and a matcher that answers from a table.
class EditorFontsTest : public ::testing::Test {
protected:
    // Tests write and copy font files straight into this folder, so it has to exist before their
    // bodies run.
    void SetUp() override { fs::create_directories(windows_fonts()); }

    fs::path windows_fonts() const { return scratch.path() / "Windows" / "Fonts"; }

    // Searches the scratch Windows folder and no per-user folder. Tests that need answers from the
    // matcher fill its table before calling this.
    EditorFonts fonts(const std::string& name = std::string(built_in_font_name)) {
        auto created = EditorFonts::create(
            name, matcher.sources(font_folders(scratch.path() / "Windows", {})));
        EXPECT_TRUE(created) << created.error();
        return std::move(*created);
    }

    static void skip_without(const fs::path& file) {
        if (!test_fonts::installed(file)) {
            GTEST_SKIP() << file << " is not installed";
        }
    }

    // The image a face gives for c at 15 pixels, to compare the editor's glyphs with.
    // The glyph as a fallback face draws it.
    static GlyphImage fallback_image_in(const fs::path& file, char32_t c) {
        // Declared before the face so that it is destroyed after it, since a FreeType face must
        // not outlive its library.
        auto library = FreeTypeLibrary::create();
        auto face = FontFace::open_file(library->get(), file);
        EXPECT_TRUE(face);
        // The hinting has to be the same as the editor gives its fallback faces, or the sizes and
        // advances compared with this image could differ.
        face->hint_lightly();
        return render_glyph(*face, face->glyph_index(c), PixelSize::from_pixels(15)).value();
    }

    tovrin::test_support::ScratchFolder scratch{"tovrin-editor-fonts"};
    FakeMatcher matcher;
};

TEST_F(EditorFontsTest, AChoiceWhoseFileIsMissingOrNoFontFallsBackToTheBuiltInFont) {
    struct Case {
        std::string name;
        std::optional<std::string> consola_ttf;
        bool built_in;
    };
    const std::string real_font = "real font";
    // The second value is what goes into consola.ttf: nothing at all, the given bytes, or a
    // working font for real_font. The last two cases have a working file, yet it must not be used:
    // one names the built-in font and the other a name that is no choice.
    const Case cases[] = {
        {"Consolas", std::nullopt, true},
        {"Consolas", "not a font at all", true},
        {"Consolas", "", true},
        {"Consolas", real_font, false},
        {"Hack (built in)", real_font, true},
        {"Comic Mono", real_font, true},
    };
    for (const auto& [name, consola_ttf, built_in] : cases) {
        SCOPED_TRACE(name + " with consola.ttf " + consola_ttf.value_or("missing"));
        // The cases share one folder, so the file of the case before has to go first.
        fs::remove(windows_fonts() / "consola.ttf");
        // An absent optional equals no string, so a missing file takes neither branch. An empty
        // string is still a value and writes an empty file.
        if (consola_ttf == real_font) {
            test_fonts::write_built_in_font(windows_fonts() / "consola.ttf");
        } else if (consola_ttf) {
            test_fonts::write_file(windows_fonts() / "consola.ttf", *consola_ttf);
        }
        auto editor_fonts = fonts(name);
        EXPECT_EQ(editor_fonts.uses_built_in_font(), built_in);
        // Page 0 stands for a glyph without an image, so this shows that the face in use really
        // draws.
        EXPECT_GT(editor_fonts.glyph(U'A', 15).page, 0U);
    }
}

TEST_F(EditorFontsTest, ALetterHasCoverageAndASpaceHasNone) {
    auto editor_fonts = fonts();
    const GlyphPlacement letter = editor_fonts.glyph(U'A', 15);
    const GlyphPlacement space = editor_fonts.glyph(U' ', 15);

    EXPECT_EQ(space.page, 0U);
    EXPECT_EQ(space.rect.width * space.rect.height, 0);
    // The space has no pixels but must still move the pen as far as a letter does.
    EXPECT_EQ(space.advance, letter.advance);

    ASSERT_NE(letter.page, 0U);
    ASSERT_GT(letter.rect.width, 0);
    ASSERT_GT(letter.rect.height, 0);
    EXPECT_GT(letter.top, 0);
    // Only the letter has put pixels on a page, so exactly one update is due.
    auto updates = editor_fonts.take_page_updates();
    ASSERT_EQ(updates.size(), 1U);
    ASSERT_EQ(updates[0].page, letter.page);
    int coverage = 0;
    for (int row = 0; row < letter.rect.height; ++row) {
        // The update's pixels begin at its own top row, hence the subtraction of its y, but its
        // rows span the full page width, so x is used unshifted. A letter two rows below the
        // update's top starts at 2 * page_side + x.
        const auto line = updates[0].pixels.subspan(
            static_cast<std::size_t>(
                (letter.rect.y + row - updates[0].rect.y) * EditorFonts::page_side + letter.rect.x),
            static_cast<std::size_t>(letter.rect.width));
        coverage = std::accumulate(line.begin(), line.end(), coverage);
    }
    // A fully covered pixel counts 255, so the letter must hold more ink than one solid row of its
    // width.
    EXPECT_GT(coverage, 255 * letter.rect.width);
}

TEST_F(EditorFontsTest, TheBuiltInFontIsMonospacedAndScalesWithTheSize) {
    auto editor_fonts = fonts();
    for (const float size : {6.0F, 15.0F, 18.75F, 30.0F, 200.0F}) {
        SCOPED_TRACE(size);
        const float width = editor_fonts.advance(U'M', size);
        for (char32_t c = 0x20; c < 0x7F; ++c) {
            EXPECT_EQ(editor_fonts.advance(c, size), width) << static_cast<unsigned>(c);
        }
        // Layout and drawing agree on where the next character starts.
        EXPECT_EQ(editor_fonts.glyph(U'i', size).advance, width);
        // One pixel of tolerance leaves room for rounding of the advance.
        EXPECT_NEAR(width, 0.6F * size, 1.0F);
        // The product is computed in floating point before the division, so nothing is truncated:
        // size 15 gives 17.46, which rounds up to 18.
        EXPECT_EQ(editor_fonts.line_height(size), std::ceil(size * 2384 / 2048));
        EXPECT_GT(editor_fonts.ascent(size), 0.7F * size);
        EXPECT_LT(editor_fonts.ascent(size), editor_fonts.line_height(size));
    }
    EXPECT_NEAR(editor_fonts.advance(U'M', 30), 2 * editor_fonts.advance(U'M', 15), 1.0F);
    // Each height is rounded up on its own, so doubling is not exact: size 30 gives 35 and twice
    // the height at 15 is 36, just within the tolerance.
    EXPECT_NEAR(editor_fonts.line_height(30), 2 * editor_fonts.line_height(15), 1.0F);
}

TEST_F(EditorFontsTest, AMissingCharacterIsTheBoxUntilAFallbackHasIt) {
    skip_without(test_fonts::dejavu_sans);
    matcher.by_char = {{snowman, test_fonts::dejavu_sans},
                       {double_struck_a, test_fonts::dejavu_sans}};
    auto editor_fonts = fonts();
    // Drawn for a character that no face has, this is the box the missing characters are compared
    // with.
    const GlyphPlacement box = editor_fonts.glyph(no_font_has, 15);
    for (const char32_t c : {snowman, double_struck_a}) {
        EXPECT_FALSE(editor_fonts.has_glyph(c));
        const GlyphPlacement missing = editor_fonts.glyph(c, 15);
        EXPECT_EQ(missing.rect.width, box.rect.width);
        EXPECT_EQ(missing.rect.height, box.rect.height);
        EXPECT_EQ(editor_fonts.advance(c, 15), box.advance);
    }

    const char32_t missing[] = {snowman, double_struck_a};
    EXPECT_TRUE(editor_fonts.add_fallbacks(missing));

    for (const char32_t c : {snowman, double_struck_a}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(editor_fonts.has_glyph(c));
        const GlyphImage expected = fallback_image_in(test_fonts::dejavu_sans, c);
        // The same character and size gave the box earlier in this test, so adding a fallback must
        // also keep that older result from being served again.
        const GlyphPlacement drawn = editor_fonts.glyph(c, 15);
        EXPECT_EQ(drawn.rect.width, expected.width);
        EXPECT_EQ(drawn.rect.height, expected.height);
        EXPECT_EQ(drawn.top, expected.top);
        EXPECT_EQ(drawn.advance, expected.advance);
        EXPECT_EQ(editor_fonts.advance(c, 15), expected.advance);
    }
    // The chosen font still comes first for what it has.
    EXPECT_EQ(editor_fonts.advance(U'A', 15), 9);
}

TEST_F(EditorFontsTest, TheMatcherIsAskedOncePerMissingCharacterAndOnlyForMissingOnes) {
    skip_without(test_fonts::dejavu_sans);
    matcher.by_char = {{snowman, test_fonts::dejavu_sans}};
    auto editor_fonts = fonts();

    // Holds a duplicate, a character the chosen font has and one the matcher's table lacks. The
    // counts below show one question for each distinct missing character and none for the letter.
    const char32_t first[] = {snowman, snowman, U'A', thai_ko_kai};
    EXPECT_TRUE(editor_fonts.add_fallbacks(first));
    EXPECT_EQ(matcher.questions, (std::map<char32_t, int>{{snowman, 1}, {thai_ko_kai, 1}}));

    // Again, and a character the fallback already added has: nothing new, nobody asked.
    const char32_t second[] = {snowman, thai_ko_kai, U'\u263A'};
    // False means that no face was added, even though U+263A can now be drawn by the earlier
    // fallback. The Thai letter's failed lookup is remembered, so it is not asked for again.
    EXPECT_FALSE(editor_fonts.add_fallbacks(second));
    EXPECT_EQ(matcher.questions, (std::map<char32_t, int>{{snowman, 1}, {thai_ko_kai, 1}}));
    EXPECT_TRUE(editor_fonts.has_glyph(U'\u263A'));
    EXPECT_FALSE(editor_fonts.has_glyph(thai_ko_kai));
}

TEST_F(EditorFontsTest, TheWindowsFallbackFilesAreReadWhenACharacterIsMissingNotBefore) {
    skip_without(test_fonts::dejavu_sans);
    fs::copy_file(test_fonts::dejavu_sans, windows_fonts() / "seguisym.ttf");
    auto editor_fonts = fonts();
    // The file is already in the folder, yet its glyphs do not count until add_fallbacks is
    // called.
    EXPECT_FALSE(editor_fonts.has_glyph(snowman));

    const char32_t missing[] = {snowman};
    EXPECT_TRUE(editor_fonts.add_fallbacks(missing));
    EXPECT_TRUE(editor_fonts.has_glyph(snowman));
    // The Windows files are tried before the matcher, and they had the character.
    EXPECT_TRUE(matcher.questions.empty());

    // Tried once: a character they lack goes to the matcher.
    const char32_t thai[] = {thai_ko_kai};
    EXPECT_FALSE(editor_fonts.add_fallbacks(thai));
    EXPECT_EQ(matcher.questions, (std::map<char32_t, int>{{thai_ko_kai, 1}}));
}

TEST_F(EditorFontsTest, ANewFontKeepsTheFallbacksAndDropsEveryPage) {
    skip_without(test_fonts::dejavu_sans);
    matcher.by_char = {{snowman, test_fonts::dejavu_sans}};
    test_fonts::write_built_in_font(windows_fonts() / "lucon.ttf");
    auto editor_fonts = fonts();
    const char32_t missing[] = {snowman};
    ASSERT_TRUE(editor_fonts.add_fallbacks(missing));
    // The two sizes are expected on different pages, since both ids must turn up in the removed
    // list.
    const PageId small = editor_fonts.glyph(U'A', 15).page;
    const PageId large = editor_fonts.glyph(U'A', 40).page;
    editor_fonts.take_page_updates();
    // Nothing is dropped before the font changes, so the pages reported later are due to use_font
    // alone.
    EXPECT_TRUE(editor_fonts.end_frame().empty());

    editor_fonts.use_font("Lucida Console");
    EXPECT_FALSE(editor_fonts.uses_built_in_font());
    EXPECT_TRUE(editor_fonts.has_glyph(snowman));
    // The new page must have an id of its own; reusing an old one would make it impossible to tell
    // from the pages reported as removed.
    const PageId fresh = editor_fonts.glyph(U'A', 15).page;
    EXPECT_NE(fresh, small);
    EXPECT_NE(fresh, large);
    auto removed = editor_fonts.end_frame();
    // The order of removal does not matter here. The expected list is in ascending order because
    // the page for size 15 was made first.
    std::ranges::sort(removed);
    EXPECT_EQ(removed, (std::vector<PageId>{small, large}));
}

// The system's own matcher, with the fonts installed here.
TEST(SystemFallback, AJapaneseCharacterFindsAFontThroughTheMatcher) {
    constexpr char32_t hiragana_a = U'\u3042';
    // Asks the matcher directly first, so a system without a suitable font skips the test instead
    // of failing it.
    if (!platform::find_font_for_char(hiragana_a)) {
        GTEST_SKIP() << "the font matcher has no font for U+3042 (install fonts-noto-cjk)";
    }
    auto editor_fonts = EditorFonts::create(std::string(built_in_font_name));
    ASSERT_TRUE(editor_fonts);
    EXPECT_FALSE(editor_fonts->has_glyph(hiragana_a));
    const char32_t missing[] = {hiragana_a};
    EXPECT_TRUE(editor_fonts->add_fallbacks(missing));
    EXPECT_TRUE(editor_fonts->has_glyph(hiragana_a));
    // A full-width character, wider than the built-in font's cells.
    EXPECT_GT(editor_fonts->advance(hiragana_a, 15), editor_fonts->advance(U'A', 15));
}

TEST(SystemFallback, TheMatcherFindsNothingForACharacterNoFontHas) {
    EXPECT_EQ(platform::find_font_for_char(no_font_has), std::nullopt);
    // One past U+10FFFF, the last code point, so it is no character at all and must give an empty
    // answer too.
    EXPECT_EQ(platform::find_font_for_char(0x110000), std::nullopt);
#ifndef _WIN32
    auto latin = platform::find_font_for_char(U'A');
    ASSERT_TRUE(latin);
    EXPECT_TRUE(fs::is_regular_file(latin->file));
#endif
}

} // namespace
} // namespace tovrin::fonts
