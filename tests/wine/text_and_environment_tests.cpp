/*
 * Checks how text and environment values cross between UTF-8 and Windows' UTF-16. Path conversions
 * are compared both ways, and environment lookups run under EnvOverride objects, which change the
 * real process environment and put it back at scope end, so that one test's values don't reach the
 * next.
 */
#include "platform/platform.h"
#include "wine_test_support.h"

#include <gtest/gtest.h>

namespace tovrin::wine_test {
namespace {

using platform::path_from_text;
using platform::path_is_unicode;
using platform::path_to_text;
using wine_test::EnvOverride;

struct WideCase {
    std::wstring wide;
    std::string utf8;
    bool unicode;
};

// Literals such as "\x9F" "e" are split because a hex escape would otherwise swallow the following
// e or b as another digit.
TEST(WideText, PathsConvertAtTheBoundaryWithUnpairedSurrogatesReplaced) {
    const WideCase cases[] = {
        {L"C:\\notes\\a.txt", "C:\\notes\\a.txt", true},
        {L"Gr\u00FC\u00DFe \u20AC",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         true},
        {L"\U0001F600.txt", "\xF0\x9F\x98\x80.txt", true},
        {std::wstring(L"a") + wchar_t(0xD800) + L"b",
         "a\xEF\xBF\xBD"
         "b",
         false},
        {std::wstring(L"a") + wchar_t(0xDC00), "a\xEF\xBF\xBD", false},
        {std::wstring(1, wchar_t(0xDBFF)), "\xEF\xBF\xBD", false},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path(c.wide);
        EXPECT_EQ(path_to_text(path), c.utf8) << c.utf8;
        EXPECT_EQ(path_is_unicode(path), c.unicode) << c.utf8;
        // Replacement loses the original surrogate: 0xD800 and 0xDC00 both become EF BF BD, so
        // only valid text can make the round trip.
        if (c.unicode) {
            EXPECT_EQ(path_from_text(c.utf8).native(), c.wide) << c.utf8;
        }
    }
}

TEST(WideText, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(path_from_text("a\xFF"
                             "b")
                  .native(),
              L"a\uFFFDb");
    // A three-byte sequence cut after two bytes yields one replacement character, not one per
    // byte.
    EXPECT_EQ(path_from_text("\xE2\x82").native(), L"\uFFFD");
}

TEST(Environment, ValuesAreUtf8AndUnsetIsNothing) {
    EnvOverride value(L"TOVRIN_WINE_TEST_VALUE", L"Gr\u00FC\u00DFe \u20AC");
    EXPECT_EQ(platform::env("TOVRIN_WINE_TEST_VALUE"), "Gr\xC3\xBC\xC3\x9F"
                                                       "e \xE2\x82\xAC");
    EnvOverride unset(L"TOVRIN_WINE_TEST_UNSET", std::nullopt);
    EXPECT_EQ(platform::env("TOVRIN_WINE_TEST_UNSET"), std::nullopt);
}

TEST(Environment, LongValuesAreReadWhole) {
    const std::wstring long_value(5000, L'v');
    EnvOverride value(L"TOVRIN_WINE_TEST_LONG", long_value);
    EXPECT_EQ(platform::env("TOVRIN_WINE_TEST_LONG"), std::string(5000, 'v'));
}

TEST(DataFolder, IsTovrinNotepadInAppData) {
    EnvOverride appdata(L"APPDATA", L"C:\\Users\\t\\AppData\\Roaming");
    EXPECT_EQ(platform::data_folder().native(), L"C:\\Users\\t\\AppData\\Roaming\\TovrinNotepad");
}

TEST(DataFolder, FallsBackToTheTemporaryFolderWithoutAppData) {
    wine_test::TempFolder scratch;
    // The trailing backslash must be gone from temp_folder()'s result, since paths with and
    // without it compare unequal. Scratch is declared first so that it outlives the TMP override.
    EnvOverride tmp(L"TMP", scratch.path().native() + L"\\");
    EnvOverride appdata(L"APPDATA", std::nullopt);
    EXPECT_EQ(platform::temp_folder(), scratch.path());
    EXPECT_EQ(platform::data_folder(), scratch.path() / L"TovrinNotepad");
}

} // namespace
} // namespace tovrin::wine_test
