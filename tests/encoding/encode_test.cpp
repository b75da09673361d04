/*
 * Checks the writing side: the exact bytes encode produces, the same bytes handed out in stretches
 * by EncodedBytes, and texts that go through encode and decode and come back unchanged. The byte
 * table pins encode by itself. The streaming test then takes encode as its reference, and the
 * round trips need decode to agree with it, so a mistake in encode can show in all of these; the
 * table is the place to look first.
 */
#include "encoding/decode.h"
#include "encoding/encode.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace tovrin::encoding {
namespace {

using namespace std::string_literals;

struct EncodeCase {
    const char* name;
    std::string text;
    Encoding encoding;
    Eol eol;
    std::string bytes;
};

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, WritesTheExpectedBytes) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(encode(c.text, c.encoding, c.eol), c.bytes);
}

// Marks are written even for empty text, while plain UTF-8 and ANSI give no bytes. In the
// surrogate rows, U+1F600 minus 0x10000 is 0xF600: its upper ten bits give 0xD83D, the lower ten
// 0xDE00, and the byte order applies inside each unit, not to the pair. U+0080 becomes a question
// mark because byte 0x80 stands for the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, Encode,
    testing::Values(
        EncodeCase{"EmptyUtf8", "", Encoding::Utf8, Eol::Crlf, ""},
        EncodeCase{"EmptyAnsi", "", Encoding::Ansi, Eol::Crlf, ""},
        EncodeCase{"EmptyUtf8Bom", "", Encoding::Utf8Bom, Eol::Lf, "\xEF\xBB\xBF"},
        EncodeCase{"EmptyUtf16Le", "", Encoding::Utf16Le, Eol::Crlf, "\xFF\xFE"},
        EncodeCase{"EmptyUtf16Be", "", Encoding::Utf16Be, Eol::Crlf, "\xFE\xFF"},
        EncodeCase{"Crlf", "a\nb\n", Encoding::Utf8, Eol::Crlf, "a\r\nb\r\n"},
        EncodeCase{"Cr", "a\nb\n", Encoding::Utf8, Eol::Cr, "a\rb\r"},
        EncodeCase{"Lf", "a\nb\n", Encoding::Utf8Bom, Eol::Lf,
                   "\xEF\xBB\xBF"
                   "a\nb\n"},
        EncodeCase{"Utf16LeCrlf", "a\n\u00E9", Encoding::Utf16Le, Eol::Crlf,
                   "\xFF\xFE"
                   "a\0\r\0\n\0\xE9\0"s},
        EncodeCase{"SurrogatePairBigEndian", "\U0001F600", Encoding::Utf16Be, Eol::Crlf,
                   "\xFE\xFF\xD8\x3D\xDE\x00"s},
        EncodeCase{"SurrogatePairLittleEndian", "\U0001F600", Encoding::Utf16Le, Eol::Crlf,
                   "\xFF\xFE\x3D\xD8\x00\xDE"s},
        EncodeCase{"EuroInAnsi", "\u20AC", Encoding::Ansi, Eol::Crlf, "\x80"},
        EncodeCase{"GreekInAnsiBecomesQuestionMark", "a\u03B1b", Encoding::Ansi, Eol::Crlf, "a?b"},
        EncodeCase{"C1ControlsInAnsi", "\u0081\u008D\u008F\u0090\u009D", Encoding::Ansi, Eol::Lf,
                   "\x81\x8D\x8F\x90\x9D"},
        EncodeCase{"UnmappedC1InAnsi", "\u0080", Encoding::Ansi, Eol::Lf, "?"},
        EncodeCase{"LatinOneInAnsi", "\u00A0\u00FF", Encoding::Ansi, Eol::Lf, "\xA0\xFF"}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return info.param.name; });

TEST(Encode, MixedBreaksAreSavedInTheDetectedStyle) {
    // Two CRLF outvote one LF, so the save rewrites that LF and nine bytes come back as ten.
    const Decoded decoded = decode("a\r\nb\r\nc\nd");
    ASSERT_EQ(decoded.eol, Eol::Crlf);
    EXPECT_EQ(encode(decoded.text, decoded.encoding, decoded.eol), "a\r\nb\r\nc\r\nd");
}

TEST(Encode, TrailingLoneCrSurvivesASave) {
    const Decoded decoded = decode("a\rb\r");
    ASSERT_EQ(decoded.text, "a\nb\n");
    EXPECT_EQ(encode(decoded.text, decoded.encoding, decoded.eol), "a\rb\r");
}

// The bytes of every stretch, in order; `largest` grows to the largest stretch.
std::string streamed(EncodedBytes& source, std::size_t& largest) {
    std::string bytes;
    for (auto stretch = source.next(); !stretch.empty(); stretch = source.next()) {
        std::size_t size = 0;
        for (const std::string_view piece : stretch) {
            // EXPECT and not ASSERT, which returns without a value and so compiles only in void
            // functions.
            EXPECT_FALSE(piece.empty());
            size += piece.size();
            bytes += piece;
        }
        // Not reset here, so a caller that passes the same variable twice gets the maximum over
        // both runs.
        largest = std::max(largest, size);
    }
    // The end has to be stable: asking again after the empty stretch still gives nothing.
    EXPECT_TRUE(source.next().empty());
    return bytes;
}

// A rope's chunks encoded a small buffer at a time, in one to three parts, give the bytes of
// the whole text at once, and again after a restart. Every buffer size from the smallest on
// puts the edges of the stretches and parts at each byte of the breaks (CR LF in UTF-16 is four
// bytes), of the surrogate pair and of the multi-byte characters, and the pieces split the
// text between them too.
TEST(EncodedBytes, StretchesOfAnySizeGiveTheBytesOfTheWholeText) {
    const std::string text = "line one\n\u00E9t\u00E9\n\U0001F600 and \u20AC\n\n\u03B1\r\n";
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Cuts fall between characters, as 19 does after the four bytes of U+1F600 that begin at 15.
    // The repeated 14 makes an empty piece, which must not turn up in a stretch.
    for (const std::size_t end : {9, 14, 14, 15, 19, 24, 27, 28, 29, 31, 34}) {
        // The view is made before the substring is taken: a substring of the string itself would
        // be a temporary and leave the stored view dangling.
        pieces.push_back(std::string_view(text).substr(start, end - start));
        start = end;
    }
    for (const Encoding encoding : all_encodings) {
        for (const Eol eol : all_eols) {
            const std::string whole = encode(text, encoding, eol);
            for (std::size_t buffer_size = 16; buffer_size <= 48; ++buffer_size) {
                // Cycles through the part counts as the size grows: 16 gives two, 17 three, 18
                // one.
                const std::size_t parts = buffer_size % 3 + 1;
                SCOPED_TRACE(testing::Message() << name(encoding) << " " << name(eol) << " "
                                                << buffer_size << " " << parts);
                EncodedBytes source(pieces, encoding, eol, buffer_size, parts);
                std::size_t largest = 0;
                EXPECT_EQ(streamed(source, largest), whole);
                // Has to return to the first piece and give the mark again, or the second run
                // would differ from whole.
                source.restart();
                EXPECT_EQ(streamed(source, largest), whole);
                // UTF-8 with LF needs no conversion, so its stretches are the caller's pieces and
                // the buffer size does not bound them. Otherwise the bound covers the parts
                // together: 17 bytes and three parts allow 51.
                const bool own_bytes =
                    (encoding == Encoding::Utf8 || encoding == Encoding::Utf8Bom) && eol == Eol::Lf;
                if (!own_bytes) {
                    EXPECT_LE(largest, parts * buffer_size);
                }
            }
        }
    }
}

// Where the file holds the text's own bytes the stretches are the pieces themselves, after the
// mark: nothing is copied.
TEST(EncodedBytes, UnconvertedTextIsGivenAsItsOwnPieces) {
    const std::string text = "first\nsecond\n";
    const std::vector<std::string_view> pieces{std::string_view(text).substr(0, 6),
                                               std::string_view(text).substr(6)};
    EncodedBytes source(pieces, Encoding::Utf8Bom, Eol::Lf);
    const auto stretch = source.next();
    ASSERT_EQ(stretch.size(), 3u);
    EXPECT_EQ(stretch[0], "\xEF\xBB\xBF");
    // Equal addresses, not just equal characters, prove that the piece was not copied.
    EXPECT_EQ(stretch[1].data(), text.data());
    EXPECT_EQ(stretch[2].data(), text.data() + 6);
    EXPECT_TRUE(source.next().empty());
}

// Texts that survive every encoding: a save followed by a load gives the text back, and the
// encoding and line ending are detected again.
class RoundTrip : public testing::TestWithParam<std::tuple<Encoding, Eol, std::string>> {};

TEST_P(RoundTrip, DecodeGivesBackTheText) {
    const auto& [encoding, eol, text] = GetParam();
    const Decoded decoded = decode(encode(text, encoding, eol));
    EXPECT_EQ(decoded.text, text);
    EXPECT_EQ(decoded.encoding, encoding);
    // Without a break decode reports system_eol, whatever style encode was given.
    if (text.find('\n') != std::string::npos) {
        EXPECT_EQ(decoded.eol, eol);
    }
    EXPECT_FALSE(decoded.invalid_bytes);
}

// These encodings write a mark, so detection does not depend on the text; empty text saved as ANSI
// would come back as Utf8. The U+FFFD in the last text is a real character and must not set
// invalid_bytes.
INSTANTIATE_TEST_SUITE_P(AllStyles, RoundTrip,
                         testing::Combine(testing::Values(Encoding::Utf8Bom, Encoding::Utf16Le,
                                                          Encoding::Utf16Be),
                                          testing::ValuesIn(all_eols),
                                          testing::Values("", "one line", "first\nsecond\n\nfourth",
                                                          "caf\u00E9 \u20AC\n\u0152uvre\n",
                                                          "\U0001F600\n\u4E2D\u6587\n\uFFFD\n")));

TEST(RoundTrip, AnsiAndUtf8KeepTextThatFitsThem) {
    // Detected as ANSI because 0xE9 followed by a space is not valid UTF-8; a text of ASCII alone
    // would come back as Utf8.
    const std::string ansi_text = "caf\u00E9 \u20AC 5\u00B0\n\u0152uvre \u2122\n";
    for (const Eol eol : all_eols) {
        const Decoded decoded = decode(encode(ansi_text, Encoding::Ansi, eol));
        EXPECT_EQ(decoded.text, ansi_text);
        EXPECT_EQ(decoded.encoding, Encoding::Ansi);
        EXPECT_EQ(decoded.eol, eol);

        const Decoded utf8 = decode(encode("\u4E2D\n\u6587\n", Encoding::Utf8, eol));
        EXPECT_EQ(utf8.text, "\u4E2D\n\u6587\n");
        EXPECT_EQ(utf8.eol, eol);
    }
}

TEST(RepresentableInAnsi, TellsWhetherAnAnsiSaveLosesCharacters) {
    EXPECT_TRUE(representable_in_ansi(""));
    EXPECT_TRUE(representable_in_ansi(std::string(100, 'a') + "\n\t"));
    EXPECT_TRUE(representable_in_ansi("\u20AC\u0081\u00FF\u2122\u0178"));
    // The failing character stands behind 40 ASCII bytes, so a check of the beginning alone would
    // miss it.
    EXPECT_FALSE(representable_in_ansi(std::string(40, 'a') + "\u03B1"));
    EXPECT_FALSE(representable_in_ansi("\u0080"));
    EXPECT_FALSE(representable_in_ansi("\U0001F600"));
}

} // namespace
} // namespace tovrin::encoding
