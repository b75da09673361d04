/*
 * Checks TextBuffer on fixed inputs, and the UTF-8 helpers beside it. Small texts are compared
 * position by position with the naive line model; larger ones are compared with the strings they
 * were built from, or with counts that follow from how they were built. Some tests run a sequence
 * of edits on one buffer, so their expectations depend on the steps before. Positions and line
 * numbers start at zero, and those out of range are expected to clamp.
 */
#include "../support/print_units.h"
#include "text/text_buffer.h"
#include "text/utf8.h"
#include "text_model.h"

#include <gtest/gtest.h>

namespace tovrin::text {
namespace {

// lines is the number of breaks plus one, so a text ending in a break has an empty last line.
struct LineCase {
    const char* text;
    std::uint64_t lines;
};

// Every kind of break, CR LF as one, and breaks at both ends.
constexpr LineCase line_cases[] = {
    {"", 1},
    {"abc", 1},
    {"a\nb", 2},
    {"a\r\nb", 2},
    {"a\rb", 2},
    {"a\n\rb", 3},
    {"\r\r\n\n", 4},
    {"a\vb\fc", 3},
    {"a\u0085b\u2028c\u2029", 4},
    {"\n", 2},
    {"\u00e9\u20ac\U0001F600\r\n", 2},
};

TEST(TextBuffer, LineModelOnSmallTexts) {
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.text);
        const TextBuffer rope{std::string(c.text)};
        const std::u32string model = testing::to_utf32(c.text);
        const auto ends = testing::break_ends(model);
        EXPECT_EQ(rope.line_count(), LineIndex(c.lines));
        for (std::uint64_t pos = 0; pos <= model.size() + 1; ++pos) {
            EXPECT_EQ(rope.line_of(CharIndex(pos)),
                      testing::model_line_of(ends, std::min<std::uint64_t>(pos, model.size())))
                << "pos " << pos;
        }
        // Goes one index beyond the last line, which is c.lines - 1; the model then repeats the
        // last line's start.
        for (std::uint64_t line = 0; line <= c.lines; ++line) {
            EXPECT_EQ(rope.line_start(LineIndex(line)), testing::model_line_start(ends, line))
                << "line " << line;
        }
    }
}

TEST(TextBuffer, PositionsAreClampedAndEmptyEditsDoNothing) {
    TextBuffer rope(std::string("h\u00e9llo"));
    rope.insert(CharIndex(100), "!");
    EXPECT_EQ(rope.to_string(), "h\u00e9llo!");
    // A range whose end lies before its start removes nothing, just like the empty range after it.
    rope.remove(CharIndex(4), CharIndex(2));
    rope.remove(CharIndex(3), CharIndex(3));
    rope.insert(CharIndex(2), "");
    EXPECT_EQ(rope.to_string(), "h\u00e9llo!");
    rope.remove(CharIndex(5), CharIndex(100));
    EXPECT_EQ(rope.to_string(), "h\u00e9llo");
    EXPECT_EQ(rope.slice(CharIndex(1), CharIndex(3)), "\u00e9l");
    EXPECT_EQ(rope.slice(CharIndex(3), CharIndex(1)), "");
    EXPECT_EQ(rope.slice(CharIndex(4), CharIndex(99)), "o");
    EXPECT_EQ(rope.char_at(CharIndex(1)), U'\u00e9');
    EXPECT_EQ(rope.byte_count(), ByteOffset(6));
    rope.remove(CharIndex(0), CharIndex(5));
    EXPECT_EQ(rope.char_count(), CharIndex(0));
    EXPECT_EQ(rope.line_count(), LineIndex(1));
    EXPECT_EQ(rope.line_of(CharIndex(3)), LineIndex(0));
    EXPECT_EQ(rope.line_start(LineIndex(2)), CharIndex(0));
    EXPECT_EQ(rope.line_start(LineIndex(UINT64_MAX)), CharIndex(0));
    EXPECT_TRUE(rope.check_invariant());
    rope.insert(CharIndex(0), "x\ny");
    EXPECT_EQ(rope.line_start(LineIndex(1)), CharIndex(2));
    // The last line starts at 2, not 0, so an index that wrapped round to zero would show here.
    EXPECT_EQ(rope.line_start(LineIndex(UINT64_MAX)), CharIndex(2));
    EXPECT_EQ(rope.line_of(CharIndex(UINT64_MAX)), LineIndex(1));
}

// A copy shares nodes with the original; edits to either must not show in the other.
TEST(TextBuffer, CopiesAreIndependent) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "line \u00e9 " + std::to_string(i) + "\n";
    }
    // The braces matter: with parentheses this would declare a function taking a std::string named
    // text.
    const TextBuffer original{std::string(text)};
    TextBuffer copy = original;
    copy.insert(CharIndex(100000), "inserted\r\n");
    copy.remove(CharIndex(0), CharIndex(50000));
    EXPECT_EQ(original.to_string(), text);
    EXPECT_TRUE(original.check_invariant());
    EXPECT_TRUE(copy.check_invariant());
    TextBuffer second = copy;
    second.remove(CharIndex(0), second.char_count());
    // The insert adds one break, as CR LF counts once. The removal takes away the breaks ending
    // within the first 50000 characters, and line_of(50000) is that number.
    EXPECT_EQ(copy.line_count(), original.line_count() + LineDelta(1) -
                                     (original.line_of(CharIndex(50000)) - LineIndex(0)));
    EXPECT_EQ(second.char_count(), CharIndex(0));
}

TEST(TextBuffer, LargeInsertAndChunksCoverTheText) {
    std::string big;
    for (int i = 0; i < 300000; ++i) {
        big += (i % 3 == 0) ? "\u20ac\r" : "ab\n";
    }
    TextBuffer rope(std::string("<>"));
    rope.insert(CharIndex(1), big);
    EXPECT_TRUE(rope.check_invariant());
    EXPECT_EQ(rope.slice(CharIndex(1), CharIndex(1) + utf8::count_chars(big)), big);
    std::string joined;
    rope.for_each_chunk([&](std::string_view chunk) {
        EXPECT_FALSE(chunk.empty());
        joined += chunk;
    });
    EXPECT_EQ(joined, "<" + big + ">");
    // Each of the 300000 pieces ends in a break of its own: a CR is followed by the a of the next
    // piece, never by LF. The final > is the extra line.
    EXPECT_EQ(rope.line_count(), LineIndex(300001));
}

// chars covers the whole text, the other fields only what decode returns for its start. On
// ill-formed input the two needn't agree: ED A0 80 counts as one character, yet decode reports a
// length of 1.
struct Utf8Case {
    const char* text;
    std::int64_t chars;
    char32_t first;
    std::size_t first_length;
    bool first_valid = true;
};

constexpr Utf8Case utf8_cases[] = {
    {"a", 1, U'a', 1},
    {"\u00e9x", 2, U'\u00e9', 2},
    {"\u20ac\u20ac\u20ac\u20ac", 4, U'\u20ac', 3},
    {"\U0001F600 longer than one word", 22, U'\U0001F600', 4},
    {"\uFFFD", 1, U'\uFFFD', 3},                  // a replacement character is text like any other
    {"\xC0\x80", 1, U'\uFFFD', 1, false},         // overlong
    {"\xED\xA0\x80", 1, U'\uFFFD', 1, false},     // surrogate
    {"\xF4\x90\x80\x80", 1, U'\uFFFD', 1, false}, // above U+10FFFF
    {"\xF0\x9F\x98", 1, U'\uFFFD', 3, false},     // truncated: one U+FFFD for all three bytes
};

TEST(Utf8, CountsDecodesAndFindsOffsets) {
    for (const Utf8Case& c : utf8_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::count_chars(c.text), CharDelta(c.chars));
        const utf8::Decoded d = utf8::decode(c.text);
        EXPECT_EQ(d.scalar, c.first);
        EXPECT_EQ(d.length, c.first_length);
        EXPECT_EQ(d.valid, c.first_valid);
    }
    const std::string text = "a\u00e9\u20ac\U0001F600 and then some ascii \u00e9";
    // The first four characters take 1, 2, 3 and 4 bytes, so the running sums give the starts of
    // characters 0 to 4.
    const std::size_t offsets[] = {0, 1, 3, 6, 10};
    for (std::uint64_t i = 0; i < std::size(offsets); ++i) {
        EXPECT_EQ(utf8::byte_offset(text, CharIndex(i)), ByteOffset(offsets[i]));
    }
    EXPECT_EQ(utf8::byte_offset(text, CharIndex(1000)), ByteOffset(text.size()));
    for (char32_t c : {U'a', U'\u00e9', U'\u20ac', U'\U0001F600', U'\U0010FFFF'}) {
        EXPECT_EQ(utf8::decode(utf8::encode(c)).scalar, c);
        EXPECT_EQ(utf8::encode(c).size(), utf8::encoded_length(c));
    }
    // A surrogate is not a scalar value, so it has no UTF-8 form and the replacement character is
    // expected.
    EXPECT_EQ(utf8::encode(0xD800), "\uFFFD");
}

} // namespace
} // namespace tovrin::text
