/*
 * Runs byte strings through decode and compares the text, the detected encoding and line ending,
 * and the flags for invalid bytes and mixed breaks with expected values. Two parameterised tables,
 * one for encodings and one for line breaks, each feed a short test body, so a new case is usually
 * a new row. Plain tests cover the limit of the sniffed prefix and the absence of CR in the text.
 * The cases share no state and can run in whatever order.
 */
#include "encoding/decode.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::encoding {
namespace {

using namespace std::string_literals;

struct DetectionCase {
    const char* name;
    // Bytes that contain zeros have to come from an s literal or a built string: a plain literal
    // converts through a char pointer and ends at its first zero.
    std::string bytes;
    std::string text;
    Encoding encoding;
    bool invalid_bytes;
};

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsEncodingAndText) {
    const DetectionCase& c = GetParam();
    const Decoded decoded = decode(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.invalid_bytes, c.invalid_bytes);
}

// Puts a zero after each character, which is UTF-16LE only for ASCII input: "hi" gives h 0 i 0. No
// mark is written, so decode has to find the order from the zeros.
std::string utf16le_without_mark(std::string_view ascii) {
    std::string bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Literals are split after some hex escapes because an escape takes in the hex digits that follow,
// so "\xFFb" would be a single escape. The sniffing rows count pairs: in a 0 b 0 c 0 d e x y three
// of five second bytes are zero, exactly 60 %. A zero in place of e makes it four of five, and the
// last pair, 0x78 0x79, then reads as U+7978.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    testing::Values(
        DetectionCase{"Empty", "", "", Encoding::Utf8, false},
        DetectionCase{"OneHighByteIsAnsi", "\x80", "\u20AC", Encoding::Ansi, false},
        DetectionCase{"Ascii", "hello", "hello", Encoding::Utf8, false},
        DetectionCase{"Utf8", "gr\xC3\xBC\xC3\x9F", "gr\u00FC\u00DF", Encoding::Utf8, false},
        DetectionCase{"Utf8MarkOnly", "\xEF\xBB\xBF", "", Encoding::Utf8Bom, false},
        DetectionCase{"Utf8Mark", "\xEF\xBB\xBFhi", "hi", Encoding::Utf8Bom, false},
        DetectionCase{"Utf8MarkWithInvalidByte",
                      "\xEF\xBB\xBF"
                      "a\xFF"
                      "b",
                      "a\uFFFDb", Encoding::Utf8Bom, true},
        DetectionCase{"SameBytesWithoutMarkAreAnsi",
                      "a\xFF"
                      "b",
                      "a\u00FFb", Encoding::Ansi, false},
        DetectionCase{"Utf16LeMarkOnly", "\xFF\xFE", "", Encoding::Utf16Le, false},
        DetectionCase{"Utf16BeMarkOnly", "\xFE\xFF", "", Encoding::Utf16Be, false},
        DetectionCase{"Utf16LeMark",
                      "\xFF\xFE"
                      "h\0i\0"s,
                      "hi", Encoding::Utf16Le, false},
        DetectionCase{"Utf16BeMark", "\xFE\xFF\0h\0i"s, "hi", Encoding::Utf16Be, false},
        DetectionCase{"Utf16LeMarkOddByte",
                      "\xFF\xFE"
                      "h\0i"s,
                      "h\uFFFD", Encoding::Utf16Le, true},
        DetectionCase{"Utf16LeWithoutMark", utf16le_without_mark("plain text"), "plain text",
                      Encoding::Utf16Le, false},
        DetectionCase{"Utf16BeWithoutMark", "\0p\0l\0a\0i\0n"s, "plain", Encoding::Utf16Be, false},
        // An odd length rules UTF-16 out; zero bytes are valid UTF-8.
        DetectionCase{"OddLengthIsNotUtf16", utf16le_without_mark("plain text") + "x",
                      utf16le_without_mark("plain text") + "x", Encoding::Utf8, false},
        // 60 % of the pairs with a zero second byte is not more than 60 %.
        DetectionCase{"ExactlySixtyPercentIsNotUtf16", "a\0b\0c\0dexy"s, "a\0b\0c\0dexy"s,
                      Encoding::Utf8, false},
        DetectionCase{"JustOverSixtyPercentIsUtf16", "a\0b\0c\0d\0xy"s, "abcd\u7978",
                      Encoding::Utf16Le, false},
        // Zeros in both positions (10 % or more in the other one) is neither order.
        DetectionCase{"ZerosInBothPositions", "a\0b\0c\0\0\0"s, "a\0b\0c\0\0\0"s, Encoding::Utf8,
                      false},
        DetectionCase{"ThreeBytesAreTooFewForSniffing", "a\0b"s, "a\0b"s, Encoding::Utf8, false},
        DetectionCase{"C1HolesDecodeToControls", "\x81\x8D\x8F\x90\x9D",
                      "\u0081\u008D\u008F\u0090\u009D", Encoding::Ansi, false},
        DetectionCase{"OverlongIsAnsi", "\xC0\xAF", "\u00C0\u00AF", Encoding::Ansi, false},
        DetectionCase{"EncodedSurrogateIsAnsi", "\xED\xA0\x80", "\u00ED\u00A0\u20AC",
                      Encoding::Ansi, false}),
    [](const testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

TEST(Detection, SniffsOnlyTheFirst4096Bytes) {
    // The first 4096 bytes look like UTF-16LE; what follows would not, and is decoded as
    // UTF-16 all the same.
    std::string bytes = utf16le_without_mark(std::string(2048, 'a'));
    // Adds 2048 pairs without a zero. Over the whole input only 2048 of 4096 pairs, 50 %, have a
    // zero second byte, which would not reach UTF-16.
    bytes += std::string(4096, 'b');
    const Decoded decoded = decode(bytes);
    EXPECT_EQ(decoded.encoding, Encoding::Utf16Le);
    // Each a takes one byte of UTF-8; two b form the unit U+6262, which takes three.
    EXPECT_EQ(decoded.text.size(), 2048 + 2048 * 3);

    // Counted over the whole input, 4096 of 6144 pairs (about 67 %) would pass as UTF-16LE, but
    // the zeros start only after byte 4096.
    std::string late = std::string(4096, 'b') + utf16le_without_mark(std::string(4096, 'a'));
    EXPECT_EQ(decode(late).encoding, Encoding::Utf8);
}

struct EolCase {
    const char* name;
    std::string bytes;
    std::string text;
    Eol eol;
    bool mixed;
};

class LineEndings : public testing::TestWithParam<EolCase> {};

TEST_P(LineEndings, NormaliseToLfAndPickTheMajority) {
    const EolCase& c = GetParam();
    const Decoded decoded = decode(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.eol, c.eol);
    EXPECT_EQ(decoded.mixed_eols, c.mixed);
}

// CR followed by LF counts as one CRLF, a CR without it as its own break. Ties fall to CRLF before
// LF and LF before CR: a CR CR LF b has one CR and one CRLF and gives Crlf. Two styles set the
// mixed flag, whichever wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndings,
    testing::Values(EolCase{"CrlfOnly", "a\r\nb\r\n", "a\nb\n", Eol::Crlf, false},
                    EolCase{"NoBreaksTakeTheSystems", "abc", "abc", system_eol, false},
                    EolCase{"LfLfCrlf", "a\nb\nc\r\n", "a\nb\nc\n", Eol::Lf, true},
                    EolCase{"CrlfLfTie", "a\r\nb\n", "a\nb\n", Eol::Crlf, true},
                    EolCase{"CrLfTie", "a\rb\n", "a\nb\n", Eol::Lf, true},
                    EolCase{"CrCrLf", "a\rb\rc\n", "a\nb\nc\n", Eol::Cr, true},
                    EolCase{"TrailingLoneCr", "a\r", "a\n", Eol::Cr, false},
                    EolCase{"CrCrLfIsOneCrThenCrlf", "a\r\r\nb", "a\n\nb", Eol::Crlf, true},
                    EolCase{"LfCrIsTwoBreaks", "a\n\rb", "a\n\nb", Eol::Lf, true},
                    EolCase{"Utf16Breaks",
                            "\xFF\xFE"
                            "a\0\r\0\n\0b\0\r\0"s,
                            "a\nb\n", Eol::Crlf, true},
                    EolCase{"Utf8MarkBreaks",
                            "\xEF\xBB\xBF"
                            "a\rb\r",
                            "a\nb\n", Eol::Cr, false},
                    EolCase{"AnsiBreaks", "\xE9\r\n\xE9\r\n\xE9\n", "\u00E9\n\u00E9\n\u00E9\n",
                            Eol::Crlf, true}),
    [](const testing::TestParamInfo<EolCase>& info) { return info.param.name; });

TEST(Decode, NeverLeavesACrInTheText) {
    // The inputs take different routes: valid UTF-8, marked UTF-8 with an invalid byte, UTF-16LE
    // ending in half a unit, and ANSI, since a lone 0x80 is not valid UTF-8.
    for (const std::string& bytes :
         {"\r\r\r"s, "\xEF\xBB\xBF\r\xFF\r"s, "\xFF\xFE\r\0\r"s, "\x80\r\r\n"s}) {
        EXPECT_EQ(decode(bytes).text.find('\r'), std::string::npos)
            << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace tovrin::encoding
