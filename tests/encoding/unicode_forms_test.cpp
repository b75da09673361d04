/*
 * Exercises the single conversions: lossy UTF-8, UTF-16 in either byte order, and Windows-1252 in
 * both directions. For the first two, the tables fix how many U+FFFD stand for a broken sequence
 * and when the replaced flag is set. The test that splits UTF-16 input compares with an unsplit
 * run of the same function, so it proves that splits agree, not that the text is right.
 * Windows-1252 is checked by sending each byte to its character and back.
 */
#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::encoding {
namespace {

using namespace std::string_literals;

struct LossyCase {
    std::string bytes;
    std::string text;
};

class LossyUtf8Decode : public testing::TestWithParam<LossyCase> {};

// One U+FFFD per maximal subpart of an ill-formed sequence.
TEST_P(LossyUtf8Decode, ReplacesEachMaximalSubpartOnce) {
    const auto& [bytes, text] = GetParam();
    const LossyUtf8 decoded = decode_utf8_lossy(bytes);
    EXPECT_EQ(decoded.text, text);
    // Valid input is copied unchanged, so text and bytes differ exactly when something was
    // replaced. A U+FFFD already present in the input would not count as a replacement.
    EXPECT_EQ(decoded.replaced, text != bytes);
    EXPECT_EQ(is_valid_utf8(bytes), text == bytes);
}

// A sequence is given up at the first byte that cannot continue it, and that byte is read afresh.
// After 0xE0 only 0xA0 to 0xBF may follow, after 0xED only 0x80 to 0x9F, after 0xF4 only 0x80 to
// 0x8F, so in the rows that break this each byte is replaced by itself. 0xE2 0x82 is a good
// beginning and gives one U+FFFD for both bytes; the 0xE2 after it starts the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, LossyUtf8Decode,
    testing::Values(LossyCase{"plain \u00E9\u4E2D\U0001F600", "plain \u00E9\u4E2D\U0001F600"},
                    LossyCase{"a\x80"
                              "b",
                              "a\uFFFDb"},
                    LossyCase{"\xE2\x82", "\uFFFD"}, // truncated at the end
                    LossyCase{"\xE2\x82"
                              "a",
                              "\uFFFDa"},                            // truncated before ASCII
                    LossyCase{"\xF0\x9F\x98", "\uFFFD"},             // three of four bytes
                    LossyCase{"\xC0\xAF", "\uFFFD\uFFFD"},           // overlong: lead never valid
                    LossyCase{"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"}, // overlong three bytes
                    LossyCase{"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // surrogate
                    LossyCase{"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
                    LossyCase{"\xF5\xFF", "\uFFFD\uFFFD"},
                    LossyCase{"\xE2\x82\xE2\x82\xAC", "\uFFFD\u20AC"},
                    LossyCase{"\xF4\x8F\xBF\xBF", "\U0010FFFF"}));

struct Utf16Case {
    const char* name;
    std::string bytes;
    ByteOrder order;
    std::string text;
    bool replaced;
};

class Utf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, DecodesLikeTheWhatwgDecoder) {
    const Utf16Case& c = GetParam();
    const Utf16Decoded decoded = decode_utf16(c.bytes, 0, c.order);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.replaced, c.replaced);
}

// A lead without its trail gives one U+FFFD, and the unit after it is read again: 0xD83D 0xD83D
// 0xDE00 is one replacement and then a pair. An odd last byte gives one too, but a lead followed
// by an odd byte gives one for both.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16,
    testing::Values(Utf16Case{"Pair", "\x3D\xD8\x00\xDE"s, ByteOrder::Little, "\U0001F600", false},
                    Utf16Case{"PairBigEndian", "\xD8\x3D\xDE\x00"s, ByteOrder::Big, "\U0001F600",
                              false},
                    Utf16Case{"LoneLeadBeforeLetter",
                              "\x3D\xD8"
                              "a\0"s,
                              ByteOrder::Little, "\uFFFDa", true},
                    Utf16Case{"LeadLead", "\x3D\xD8\x3D\xD8\x00\xDE"s, ByteOrder::Little,
                              "\uFFFD\U0001F600", true},
                    Utf16Case{"LoneTrail",
                              "\x00\xDE"
                              "a\0"s,
                              ByteOrder::Little, "\uFFFDa", true},
                    Utf16Case{"LeadAtEnd", "a\0\x3D\xD8"s, ByteOrder::Little, "a\uFFFD", true},
                    Utf16Case{"OddByte", "a\0b"s, ByteOrder::Little, "a\uFFFD", true},
                    Utf16Case{"LeadThenOddByteIsOneReplacement",
                              "\x3D\xD8"
                              "b"s,
                              ByteOrder::Little, "\uFFFD", true},
                    Utf16Case{"NonAsciiBmp", "\x20\xAC\x4E\x2D\x00\xE9"s, ByteOrder::Big,
                              "\u20AC\u4E2D\u00E9", false},
                    Utf16Case{"Nul", "\0\0"s, ByteOrder::Big, "\0"s, false}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return info.param.name; });

// Big inputs are decoded in parts on several threads, each in stretches; a pair, a lone
// surrogate or the odd last byte at the edge between two parts or stretches must come out as
// from one pass.
TEST(Utf16, PartsMeetBetweenPairsAndKeepTheOddByte) {
    const std::vector<std::u16string> pieces = {u"\U0001F600", u"\xD83D", u"\xDE00",
                                                u"\xD83D\xD83D\xDE00", u"\u00E9\u20AC"};
    for (const std::u16string& piece : pieces) {
        for (const ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
            for (const unsigned parts : {2u, 3u, 7u}) {
                for (int shift = -3; shift <= 3; ++shift) {
                    std::u16string units(60, u'a');
                    // Lies at unit 30, 20 or 8. The shifts place a piece before, across and after
                    // it: with two parts and shift -1, a pair has its lead on unit 29 and its
                    // trail on unit 30.
                    const std::size_t edge = units.size() / parts;
                    // The sum is signed because the shift can be negative. Positions run from 5 to
                    // 33, and as many units go out as come in, so the length stays 60.
                    units.replace(static_cast<std::size_t>(static_cast<int>(edge) + shift),
                                  piece.size(), piece);
                    std::string bytes;
                    for (const char16_t unit : units) {
                        // Taken from the unit's value, so the bytes do not depend on the host's
                        // order: 0xD83D gives 3D D8 for little-endian.
                        const auto high = static_cast<char>(unit >> 8);
                        const auto low = static_cast<char>(unit & 0xFF);
                        bytes += order == ByteOrder::Big ? high : low;
                        bytes += order == ByteOrder::Big ? low : high;
                    }
                    // 120 bytes, 121 with an odd one, and 59, which is 29 units and half of the
                    // next. With two parts and shift -2 that cut leaves a pair's lead followed by
                    // one byte of its trail.
                    for (const std::string& input : {bytes, bytes + "x", bytes.substr(0, 59)}) {
                        const std::size_t one_stretch = input.size();
                        const Utf16Decoded whole =
                            decode_utf16_in_parts(input, 0, order, 1, one_stretch);
                        // The same edges once between parts and once between the stretches
                        // of one part.
                        for (const auto& [split_parts, stretch] :
                             {std::pair{parts, one_stretch}, std::pair{1u, units.size() / parts}}) {
                            const Utf16Decoded split =
                                decode_utf16_in_parts(input, 0, order, split_parts, stretch);
                            ASSERT_EQ(split.text, whole.text)
                                << testing::PrintToString(input) << parts << " " << stretch;
                            ASSERT_EQ(split.replaced, whole.replaced)
                                << testing::PrintToString(input);
                        }
                    }
                }
            }
        }
    }
}

TEST(Windows1252, FollowsTheWhatwgIndex) {
    EXPECT_EQ(windows1252_to_unicode(0x80), U'\u20AC');
    EXPECT_EQ(windows1252_to_unicode(0x8A), U'\u0160');
    EXPECT_EQ(windows1252_to_unicode(0x9F), U'\u0178');
    // The holes map to the control characters of the same value, so these bytes still decode to
    // something that can be saved again.
    for (const unsigned char hole : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(windows1252_to_unicode(hole), char32_t{hole});
    }
    EXPECT_EQ(windows1252_to_unicode(0xA0), U'\u00A0');
    EXPECT_EQ(decode_windows1252("\x93quoted\x94 \x85"), "\u201Cquoted\u201D \u2026");
}

TEST(Windows1252, EveryByteComesBackFromItsCharacter) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_EQ(unicode_to_windows1252(windows1252_to_unicode(b)), b) << byte;
    }
    // U+0080 and U+009F have no byte because 0x80 and 0x9F belong to U+20AC and U+0178. The others
    // lie above 0xFF; cutting U+03B1 to one byte would give 0xB1, a different character.
    for (const char32_t missing : {U'\u0080', U'\u009F', U'\u0100', U'\u03B1', U'\U0001F600'}) {
        EXPECT_FALSE(unicode_to_windows1252(missing)) << static_cast<unsigned>(missing);
    }
}

} // namespace
} // namespace tovrin::encoding
