/*
 * Pins down how settings text is read and written as JSON. The reading tests are tables: an
 * accepted case pairs a text with the change it should make to a shared default record, and a
 * rejected case holds a text for which parse_settings must give nothing at all. The writing tests
 * compare the text of serialise_settings in full for the defaults and by fragments for changed
 * records. The last test joins both halves by parsing what was written. The shared defaults are
 * const and tests change only copies, so no case depends on the order of running.
 */
#include "persist/settings_json.h"
#include "platform/platform.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::persist {
namespace {

namespace fs = std::filesystem;

// This record is both the base handed to parse_settings and the starting point of the expected
// values. Its font name appears again in the full text of DefaultRecordLayout, so the two must
// change together.
const Settings defaults = default_settings("Consolas");

// --- Accepted files ---------------------------------------------------------------------------

struct AcceptCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    std::string name;
    std::string text;
    // Turns a copy of the defaults into the expected record, so a case states only the fields its
    // text should alter. A lambda that does nothing means the defaults must come through
    // untouched.
    std::function<void(Settings&)> expected_change;
};

class AcceptedFile : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptedFile, ReadsOverTheDefaults) {
    auto expected = defaults;
    GetParam().expected_change(expected);
    // Compares the whole record, so a field changed by accident fails the case just as a wrong
    // value does.
    EXPECT_EQ(parse_settings(GetParam().text, defaults), expected);
}

// A number of the right kind but outside its range is clamped, not refused: zoom to 10..500, tab
// width to 1..16, font size to 6..72. The extremes 4294967295 and 18446744073709551615 are the
// largest unsigned 32-bit and 64-bit values, so they still clamp, while one more of either is in
// the rejected table. Keys are case-sensitive: "Zoom" counts as unknown and its string value is
// skipped, while "zoom" beside it is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedFile,
    ::testing::Values(
        AcceptCase{"EmptyObject", "{}", [](Settings&) {}},
        AcceptCase{"WhiteSpaceAround", " \r\n\t{ }\n\n", [](Settings&) {}},
        AcceptCase{"ZoomAboveRange", R"({"zoom": 1000})", [](Settings& s) { s.zoom = 500; }},
        AcceptCase{"ZoomBelowRange", R"({"zoom": 5})", [](Settings& s) { s.zoom = 10; }},
        AcceptCase{"ZoomLargest32Bit", R"({"zoom": 4294967295})",
                   [](Settings& s) { s.zoom = 500; }},
        AcceptCase{"TabWidthZero", R"({"tab_width": 0})", [](Settings& s) { s.tab_width = 1; }},
        AcceptCase{"TabWidthAboveRange", R"({"tab_width": 18446744073709551615})",
                   [](Settings& s) { s.tab_width = 16; }},
        AcceptCase{"FontSizeAboveRange", R"({"font_size": 100})",
                   [](Settings& s) { s.font_size = 72.0f; }},
        AcceptCase{"FontSizeBelowRange", R"({"font_size": -3.5})",
                   [](Settings& s) { s.font_size = 6.0f; }},
        AcceptCase{"FontSizeBeyondFloat", R"({"font_size": 1e300})",
                   [](Settings& s) { s.font_size = 72.0f; }},
        AcceptCase{"FontSizeDecimal", R"({"font_size": 12.3})",
                   [](Settings& s) { s.font_size = 12.3f; }},
        AcceptCase{"NegativeLastUpdateCheck", R"({"last_update_check": -86400})",
                   [](Settings& s) { s.last_update_check = -86400; }},
        AcceptCase{"RecentCutToTwelve",
                   R"({"recent": ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                  "13"]})",
                   [](Settings& s) {
                       // A list that is too long is cut and does not reject the file: the first
                       // twelve entries stay in file order and "13" is dropped.
                       s.recent = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
                   }},
        AcceptCase{"EolName", R"({"new_file_eol": "Cr"})",
                   [](Settings& s) { s.new_file_eol = encoding::Eol::Cr; }},
        AcceptCase{"NullEol", R"({"new_file_eol": null})", [](Settings&) {}},
        AcceptCase{"UnknownKeysOfAnyShapeAreSkipped",
                   R"({"future": {"a": [1, {"b": null}], "c": -2.5}, "Zoom": "x", "zoom": 150})",
                   [](Settings& s) { s.zoom = 150; }},
        AcceptCase{"EveryField",
                   R"({"theme": "Dark", "font": "Courier New", "font_size": 20,
                       "zoom": 125, "word_wrap": false, "line_numbers": true,
                       "status_bar": false, "highlight_line": false, "show_whitespace": true,
                       "tab_width": 8, "tabs_as_spaces": true, "auto_indent": false,
                       "caret_blink": false, "restore_session": false, "check_updates": false,
                       "new_file_encoding": "Utf16Be", "new_file_eol": "Lf",
                       "recent": ["b.txt", "a.txt"], "last_update_check": 1700000000,
                       "skipped_version": "1.2.0", "spell_check": false})",
                   [](Settings& s) {
                       // The values are matched to the members of Settings by position, so a
                       // member added or moved there must be added or moved here. Swapped
                       // neighbours among the bools would still compile. Each value differs from
                       // its default, so a key that the parser ignored would show up.
                       s = {Theme::Dark,
                            "Courier New",
                            20.0f,
                            125,
                            false,
                            true,
                            false,
                            false,
                            true,
                            8,
                            true,
                            false,
                            false,
                            false,
                            false,
                            encoding::Encoding::Utf16Be,
                            encoding::Eol::Lf,
                            {"b.txt", "a.txt"},
                            1700000000,
                            "1.2.0",
                            false};
                   }}),
    [](const auto& info) { return info.param.name; });

// --- Rejected files ---------------------------------------------------------------------------

struct RejectCase {
    std::string name;
    std::string text;
};

class RejectedFile : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFile, GivesNoRecord) {
    // One bad field rejects the whole text; it does not fall back to that field's default.
    // NegativeZoom shows this with a valid word_wrap beside the bad zoom.
    EXPECT_EQ(parse_settings(GetParam().text, defaults), std::nullopt);
}

// These sit just past what the accepted table allows. Zoom 5 is clamped to 10, but -5 is refused,
// and so is 100.0, because a whole number must be written without a decimal point. A repeated key
// is refused even when both values agree, when the key is unknown, or when it is nested inside a
// skipped value. 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and the
// byte 0xFF never occurs in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedFile,
    ::testing::Values(
        RejectCase{"Empty", ""}, RejectCase{"NotJson", "zoom = 100"},
        RejectCase{"Unterminated", R"({"zoom": 100)"}, RejectCase{"Array", "[]"},
        RejectCase{"Null", "null"}, RejectCase{"TrailingGarbage", "{} x"},
        RejectCase{"SecondObject", "{}{}"}, RejectCase{"Comment", "{} // note"},
        RejectCase{"DuplicateKey", R"({"zoom": 100, "word_wrap": true, "zoom": 100})"},
        RejectCase{"DuplicateUnknownKey", R"({"x": 1, "x": 1})"},
        RejectCase{"DuplicateNestedKey", R"({"x": {"a": 1, "a": 2}})"},
        RejectCase{"BooleanAsNumber", R"({"word_wrap": 1})"},
        RejectCase{"BooleanAsNull", R"({"status_bar": null})"},
        RejectCase{"SpellCheckAsString", R"({"spell_check": "on"})"},
        RejectCase{"StringAsNull", R"({"font": null})"},
        RejectCase{"FontSizeAsString", R"({"font_size": "15"})"},
        RejectCase{"RecentNotAnArray", R"({"recent": "a.txt"})"},
        RejectCase{"RecentEntryNotAString", R"({"recent": ["a.txt", 1]})"},
        RejectCase{"NegativeZoom", R"({"zoom": -5, "word_wrap": false})"},
        RejectCase{"FractionalZoom", R"({"zoom": 100.5})"},
        RejectCase{"ZoomWrittenAsDecimal", R"({"zoom": 100.0})"},
        RejectCase{"ZoomBeyond32Bits", R"({"zoom": 4294967296})"},
        RejectCase{"FractionalTabWidth", R"({"tab_width": 2.5})"},
        RejectCase{"NegativeTabWidth", R"({"tab_width": -1})"},
        RejectCase{"TabWidthBeyond64Bits", R"({"tab_width": 18446744073709551616})"},
        RejectCase{"FractionalLastUpdateCheck", R"({"last_update_check": 1.5})"},
        RejectCase{"LastUpdateCheckBeyond63Bits", R"({"last_update_check": 9223372036854775808})"},
        RejectCase{"LowerCaseTheme", R"({"theme": "dark"})"},
        RejectCase{"ThemeAsNumber", R"({"theme": 2})"},
        RejectCase{"UnknownEncoding", R"({"new_file_encoding": "utf8"})"},
        RejectCase{"UnknownEol", R"({"new_file_eol": "LF"})"},
        RejectCase{"InvalidUtf8InString", "{\"font\": \"\xff\"}"}),
    [](const auto& info) { return info.param.name; });

// --- Writing ----------------------------------------------------------------------------------

TEST(SerialiseSettings, DefaultRecordLayout) {
    // Matching the full text fixes the key order, the two-space indent, the decimal point in 15.0,
    // null for an unset line ending, and the lack of a final newline.
    EXPECT_EQ(serialise_settings(defaults), R"({
  "theme": "System",
  "font": "Consolas",
  "font_size": 15.0,
  "zoom": 100,
  "word_wrap": true,
  "line_numbers": false,
  "status_bar": true,
  "highlight_line": true,
  "show_whitespace": false,
  "tab_width": 4,
  "tabs_as_spaces": false,
  "auto_indent": true,
  "caret_blink": true,
  "restore_session": true,
  "check_updates": true,
  "new_file_encoding": "Utf8",
  "new_file_eol": null,
  "recent": [],
  "last_update_check": 0,
  "skipped_version": "",
  "spell_check": true
})");
}

TEST(SerialiseSettings, RecentEntriesAndEscapes) {
    auto settings = defaults;
    settings.theme = Theme::Light;
    settings.font_size = 13.5f;
    settings.new_file_encoding = encoding::Encoding::Utf8Bom;
    settings.new_file_eol = encoding::Eol::Lf;
    settings.recent = {fs::path(R"(C:\notes\"plan" 1.txt)"), platform::path_from_text("bé.txt")};
    settings.last_update_check = -1;
    // This is an ordinary literal, so it holds a real tab. The raw string below holds a backslash
    // and a t, which is the escape expected in the file.
    settings.skipped_version = "tab\there";

    // The rest of the layout is the default record's above.
    const auto written = serialise_settings(settings);
    ASSERT_TRUE(written);
    // The fragments begin with a newline and take in whole lines, so indentation and commas are
    // checked along with the values.
    for (const std::string_view part : {R"(
  "theme": "Light",
)",
                                        R"(
  "font_size": 13.5,
)",
                                        R"(
  "new_file_encoding": "Utf8Bom",
  "new_file_eol": "Lf",
  "recent": [
    "C:\\notes\\\"plan\" 1.txt",
    "bé.txt"
  ],
  "last_update_check": -1,
  "skipped_version": "tab\there",
  "spell_check": true
})"}) {
        EXPECT_THAT(*written, ::testing::HasSubstr(std::string(part)));
    }
}

// 12.3f widened to double is about 12.30000019, and those extra digits must not reach the file.
// 1e20f shows that large values are written out in full and not with an exponent.
TEST(SerialiseSettings, FontSizeIsTheShortestFloatWithADecimalPoint) {
    const std::pair<float, std::string> cases[] = {{15.0f, "15.0"},
                                                   {13.5f, "13.5"},
                                                   {12.3f, "12.3"},
                                                   {6.1f, "6.1"},
                                                   {72.0f, "72.0"},
                                                   {0.1f, "0.1"},
                                                   {1e20f, "100000002004087734272.0"}};
    for (const auto& [size, text] : cases) {
        auto settings = defaults;
        settings.font_size = size;
        auto written = serialise_settings(settings);
        ASSERT_TRUE(written);
        // The key in front and the comma and newline behind pin both ends of the number, so 15.00
        // would not pass for 15.0.
        EXPECT_THAT(*written, ::testing::HasSubstr("\"font_size\": " + text + ",\n")) << text;
    }
}

TEST(SerialiseSettings, NothingWhenTheFontSizeIsNotFinite) {
    auto not_finite = defaults;
    // JSON has no way to write infinity, so the whole record is refused.
    not_finite.font_size = std::numeric_limits<float>::infinity();
    EXPECT_EQ(serialise_settings(not_finite), std::nullopt);
}

TEST(SerialiseSettings, RecentPathsThatAreNotUnicodeAreLeftOut) {
#ifdef _WIN32
    // A lone surrogate here, and the byte 0xFF in the other branch, give a file name that has no
    // UTF-8 form on its platform.
    const fs::path not_unicode(std::wstring(L"b\xD800.txt"));
#else
    const fs::path not_unicode(std::string("b\xFF.txt"));
#endif
    auto settings = defaults;
    settings.zoom = 150;
    // Bad entries stand both first and between good ones, so the test also shows that the
    // remaining paths keep their order.
    settings.recent = {not_unicode, "a.txt", not_unicode, "c.txt"};
    auto expected = settings;
    expected.recent = {"a.txt", "c.txt"};
    EXPECT_EQ(serialise_settings(settings), serialise_settings(expected));

    // With nothing left to write, the list must look the same as one that was empty from the
    // start.
    settings.recent = {not_unicode};
    const auto written = serialise_settings(settings);
    ASSERT_TRUE(written);
    EXPECT_THAT(*written, ::testing::HasSubstr("\"recent\": [],\n"));
}

TEST(SerialiseSettings, ReadsBackAsTheSameRecord) {
    // The font differs from the one in the defaults passed to the parser, so it can only come back
    // through the text. The numbers lie within the clamping ranges, with tab width at its upper
    // limit of 16, so reading must not alter them.
    auto settings = default_settings("Hack (built in)");
    settings.theme = Theme::Dark;
    settings.font_size = 12.3f;
    settings.zoom = 333;
    settings.word_wrap = false;
    settings.tab_width = 16;
    settings.new_file_encoding = encoding::Encoding::Ansi;
    settings.new_file_eol = encoding::Eol::Crlf;
    // The second path holds U+2028, a line separator outside ASCII, and the control character
    // 0x01, which JSON allows in a string only as an escape.
    settings.recent = {fs::path("C:\\a\\b.txt"),
                       platform::path_from_text("/home/\xe2\x80\xa8/\x01.txt")};
    settings.last_update_check = std::numeric_limits<std::int64_t>::min();
    // Covers the quote, the backslash, the short escapes, and 0x1F, the last control character
    // that JSON requires to be escaped. The slash and 0x7F need no escape but must survive too.
    settings.skipped_version = "\"\\/\b\f\n\r\t\x1f\x7f";

    auto written = serialise_settings(settings);
    ASSERT_TRUE(written);
    EXPECT_EQ(parse_settings(*written, defaults), settings);
}

} // namespace
} // namespace tovrin::persist
