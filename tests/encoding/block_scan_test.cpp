// The line-ending pass and the UTF-8 check scan 16-byte blocks (64 bytes at a time); these
// tests put the bytes that need care right at those edges and hold the results against a
// byte-by-byte reference.

#include "encoding/break_blocks.h"
#include "encoding/byte_scan.h"
#include "encoding/line_endings.h"
#include "encoding/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::encoding {
namespace {

struct Reference {
    std::string text;
    NormalisedBytes result;
};

Reference normalise_byte_by_byte(const std::string& bytes, std::size_t skip) {
    Reference ref;
    const std::string_view rest = std::string_view(bytes).substr(skip);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\r') {
            const bool pair = i + 1 < rest.size() && rest[i + 1] == '\n';
            ++(pair ? ref.result.tally.crlf : ref.result.tally.cr);
            i += pair ? 1 : 0;
            ref.text += '\n';
        } else {
            ref.result.tally.lf += rest[i] == '\n';
            ref.text += rest[i];
        }
    }
    for (std::size_t i = 0; i < rest.size() && ref.result.valid_utf8;) {
        const text::utf8::Decoded step = text::utf8::decode(rest.substr(i));
        ref.result.valid_utf8 = step.valid;
        i += step.length;
    }
    return ref;
}

// Inputs of 'a's and LFs with one interesting byte sequence placed at every offset around
// the block edges.
std::vector<std::string> edge_inputs() {
    const std::vector<std::string> pieces = {
        "\r\n",     "\r",  "\r\r\n", "\xFF", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xE2\x82", "\n\r"};
    const std::vector<std::size_t> offsets = {0,  1,  14, 15, 16, 17, 30,  31,  32,  33,
                                              47, 48, 62, 63, 64, 65, 127, 128, 191, 192};
    std::string filler;
    for (int i = 0; i < 300; ++i) {
        filler += i % 37 == 36 ? '\n' : 'a';
    }
    std::vector<std::string> inputs;
    for (const std::string& piece : pieces) {
        for (const std::size_t offset : offsets) {
            std::string input = filler;
            input.replace(offset, piece.size(), piece);
            inputs.push_back(input);
            // The same piece as the very last bytes.
            inputs.push_back(filler.substr(0, offset) + piece);
        }
    }
    return inputs;
}

TEST(BlockScan, NormalisingMatchesTheByteByByteReference) {
    for (const std::string& input : edge_inputs()) {
        for (const std::size_t skip : {0, 3}) {
            if (skip > input.size()) {
                continue;
            }
            const Reference ref = normalise_byte_by_byte(input, skip);
            std::string bytes = input;
            const NormalisedBytes result = normalise_and_check_utf8(bytes, skip);
            ASSERT_EQ(bytes, ref.text) << testing::PrintToString(input) << " skip " << skip;
            ASSERT_EQ(result.tally, ref.result.tally) << testing::PrintToString(input);
            ASSERT_EQ(result.valid_utf8, ref.result.valid_utf8) << testing::PrintToString(input);

            std::string plain = input.substr(skip);
            ASSERT_EQ(normalise_line_endings(plain), ref.result.tally);
            ASSERT_EQ(plain, ref.text);
        }
    }
}

TEST(BlockScan, LongRunsBeforeABreakAreMovedIntact) {
    // Longer than one scan run, behind a mark that shifts every byte, with the CR LF and the
    // invalid byte far into the text.
    std::string input = "\xEF\xBB\xBF";
    for (int i = 0; i < 200000; ++i) {
        input += static_cast<char>('a' + i % 26);
    }
    input += "\r\nend\xFF";
    const Reference ref = normalise_byte_by_byte(input, 3);
    const NormalisedBytes result = normalise_and_check_utf8(input, 3);
    EXPECT_EQ(input, ref.text);
    EXPECT_EQ(result.tally, (EolTally{0, 1, 0}));
    EXPECT_FALSE(result.valid_utf8);
}

// Big texts are normalised in parts on several threads; a pair, a character or an invalid
// byte at the edge between two parts must come out as from one pass. In a text of short CR LF
// lines the later parts' text lands wholly inside the earlier parts' bytes.
TEST(BlockScan, PartsMeetWhereACharacterOrAPairWouldBeCut) {
    const std::vector<std::string> pieces = {"\r\n",     "\r",           "\r\r\n",
                                             "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                             "\xFF",     "\xE2\x82",     "\n\r"};
    std::string short_lines;
    while (short_lines.size() < 120) {
        short_lines += "a\r\n";
    }
    // Long enough for the block pass in every part, with lines of every length up to 40.
    std::string block_lines;
    for (std::size_t length = 0; block_lines.size() < 900; length = (length + 7) % 41) {
        block_lines += std::string(length, 'b') + "\r\n";
    }
    for (const std::string& piece : pieces) {
        for (const unsigned parts : {2u, 3u, 7u}) {
            for (const std::size_t skip : {0, 3}) {
                for (int shift = -4; shift <= 4; ++shift) {
                    for (std::string input : {std::string(120, 'a'), short_lines, block_lines}) {
                        input[40] = '\n';
                        const std::size_t edge = skip + (input.size() - skip) / parts;
                        input.replace(static_cast<std::size_t>(static_cast<int>(edge) + shift),
                                      piece.size(), piece);
                        const Reference ref = normalise_byte_by_byte(input, skip);
                        std::string bytes = input;
                        const NormalisedBytes result = normalise_in_parts(bytes, skip, true, parts);
                        ASSERT_EQ(bytes, ref.text) << testing::PrintToString(input) << parts;
                        ASSERT_EQ(result.tally, ref.result.tally) << testing::PrintToString(input);
                        ASSERT_EQ(result.valid_utf8, ref.result.valid_utf8)
                            << testing::PrintToString(input) << parts;
                    }
                }
            }
        }
    }
}

const unsigned char* bytes_of(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Fillers of each length with each piece put at each offset, once counted from the start and
// once from the end.
template <class Text>
std::vector<Text>
pieces_in_fillers(const std::vector<Text>& pieces, const std::vector<std::size_t>& lengths,
                  const std::vector<std::size_t>& offsets, typename Text::value_type filler) {
    std::vector<Text> inputs;
    for (const std::size_t length : lengths) {
        for (const Text& piece : pieces) {
            for (const std::size_t offset : offsets) {
                for (const bool from_end : {false, true}) {
                    const std::size_t at =
                        from_end ? length - std::min(length, offset + 1) : offset;
                    if (at + piece.size() <= length) {
                        Text input(length, filler);
                        input.replace(at, piece.size(), piece);
                        inputs.push_back(input);
                    }
                }
            }
        }
    }
    return inputs;
}

// The block pass runs 16 bytes at a time from wherever it is started and looks one byte past
// each block; it must take a prefix that ends neither inside a pair nor past what it may read,
// give that prefix's text and breaks, and never store past the end of the whole input's text:
// the output here is exactly that long, so a store past it is an overflow under ASan.
TEST(BlockScan, LineBreakBlocksStopAtWholePairsAndStoreInsideTheText) {
    const std::vector<std::string> pieces = {"\r\n", "\r",           "\r\r\n",
                                             "\n\r", "\r\n\r\n\r\n", "\xC3\xA9"};
    std::vector<std::string> inputs = pieces_in_fillers(
        pieces, {32, 33, 34, 48, 49, 80}, {0, 1, 14, 15, 16, 17, 30, 31, 32, 33, 47, 63}, 'a');
    // Short CR LF lines all through: every block holds pairs.
    std::string lines;
    while (lines.size() < 200) {
        lines += "ab\r\n";
        inputs.push_back(lines);
    }
    // Where the processor lacks the instructions the pass takes nothing; where it has them, it
    // stops only for want of input or at a non-ASCII block.
    std::string probe(64, 'a');
    EolTally probe_tally;
    const bool available = byte_scan::compact_line_breaks(
                               bytes_of(probe), probe.size(),
                               reinterpret_cast<unsigned char*>(probe.data()), false, probe_tally)
                               .read > 0;
    for (const std::string& input : inputs) {
        for (const bool stop_at_non_ascii : {false, true}) {
            const std::string whole = normalise_byte_by_byte(input, 0).text;
            std::vector<unsigned char> apart(whole.size());
            std::string in_place = input;
            for (unsigned char* out :
                 {apart.data(), reinterpret_cast<unsigned char*>(in_place.data())}) {
                EolTally tally;
                const byte_scan::BlockStep step =
                    byte_scan::compact_line_breaks(out == apart.data() ? bytes_of(input) : out,
                                                   input.size(), out, stop_at_non_ascii, tally);
                ASSERT_LE(step.read, input.size());
                EXPECT_FALSE(step.read > 0 && step.read < input.size() &&
                             input[step.read - 1] == '\r' && input[step.read] == '\n')
                    << testing::PrintToString(input);
                const Reference ref = normalise_byte_by_byte(input.substr(0, step.read), 0);
                EXPECT_EQ(std::string(out, out + step.written), ref.text)
                    << testing::PrintToString(input) << stop_at_non_ascii;
                EXPECT_EQ(tally, ref.result.tally) << testing::PrintToString(input);
                const std::size_t non_ascii = stop_at_non_ascii ? input.find('\xC3') : input.npos;
                if (non_ascii != input.npos) {
                    EXPECT_LE(step.read, non_ascii) << testing::PrintToString(input);
                } else if (available) {
                    EXPECT_LT(input.size() - step.read, 33) << testing::PrintToString(input);
                }
            }
        }
    }
}

TEST(BlockScan, VectorAndWordScansAgree) {
    for (const std::string& input : edge_inputs()) {
        const unsigned char* data = bytes_of(input);
        for (const bool stop_at_non_ascii : {false, true}) {
            std::uint64_t vector_lfs = 0;
            std::uint64_t word_lfs = 0;
            const std::size_t vector_run =
                byte_scan::plain_prefix(data, input.size(), stop_at_non_ascii, vector_lfs);
            const std::size_t word_run =
                byte_scan::portable::plain_prefix(data, input.size(), stop_at_non_ascii, word_lfs);
            const auto stop = std::ranges::find_if(input, [&](char c) {
                return c == '\r' || (stop_at_non_ascii && static_cast<unsigned char>(c) >= 0x80);
            });
            const auto expected_run = static_cast<std::size_t>(stop - input.begin());
            EXPECT_EQ(vector_run, expected_run) << testing::PrintToString(input);
            EXPECT_EQ(word_run, expected_run) << testing::PrintToString(input);
            const auto expected_lfs = std::count(input.begin(), stop, '\n');
            EXPECT_EQ(vector_lfs, static_cast<std::uint64_t>(expected_lfs));
            EXPECT_EQ(word_lfs, static_cast<std::uint64_t>(expected_lfs));
        }
        EXPECT_EQ(byte_scan::ascii_prefix(data, input.size()),
                  byte_scan::portable::ascii_prefix(data, input.size()));
        EXPECT_EQ(byte_scan::count_lf(data, input.size()),
                  byte_scan::portable::count_lf(data, input.size()));
        EXPECT_EQ(byte_scan::count_lf(data, input.size()),
                  static_cast<std::uint64_t>(std::count(input.begin(), input.end(), '\n')));
        EXPECT_EQ(byte_scan::count_utf8(data, input.size()),
                  byte_scan::portable::count_utf8(data, input.size()))
            << testing::PrintToString(input);
    }
}

std::string bytes_of_units(std::u16string_view units, bool big_endian) {
    std::string bytes;
    for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

// Units below U+D800 one by one into UTF-8, then their breaks normalised byte by byte.
Reference decode_unit_by_unit(std::u16string_view units) {
    std::string utf8;
    for (const char16_t unit : units) {
        text::utf8::append(utf8, unit);
    }
    return normalise_byte_by_byte(utf8, 0);
}

// The UTF-16 block pass turns 8 units at a time into UTF-8 and looks one unit past each
// block; the units that need three bytes stop it. As for bytes, it must end on a whole pair,
// give its prefix's text and breaks, and store nothing past the whole input's text.
TEST(BlockScan, Utf16BreakBlocksMatchTheUnitByUnitDecoder) {
    const std::vector<std::u16string> pieces = {
        u"\r\n",   u"\r",     u"\r\r\n", u"\n\r",   u"\r\n\r\n\r\n", u"\u00E9\r\n",
        u"\u07FF", u"\u0080", u"\u0100", u"\u6100", u"\u0800"};
    std::vector<std::u16string> inputs = pieces_in_fillers(
        pieces, {24, 25, 31, 32, 33, 40, 56}, {0, 1, 6, 7, 8, 9, 15, 16, 23, 24, 31}, u'a');
    std::u16string lines;
    while (lines.size() < 100) {
        lines += u"ab\u00E9\r\n";
        inputs.push_back(lines);
    }
    const std::string probe = bytes_of_units(std::u16string(32, u'a'), false);
    std::string probe_out(32, '\0');
    EolTally probe_tally;
    const bool available =
        byte_scan::utf16_to_utf8(bytes_of(probe), 32, false,
                                 reinterpret_cast<unsigned char*>(probe_out.data()), probe_tally)
            .read > 0;
    for (const std::u16string& input : inputs) {
        for (const bool big_endian : {false, true}) {
            const std::string bytes = bytes_of_units(input, big_endian);
            std::vector<unsigned char> out(decode_unit_by_unit(input).text.size());
            EolTally tally;
            const byte_scan::BlockStep step = byte_scan::utf16_to_utf8(
                bytes_of(bytes), input.size(), big_endian, out.data(), tally);
            EolTally counted_tally;
            const byte_scan::BlockStep counted = byte_scan::utf16_to_utf8(
                bytes_of(bytes), input.size(), big_endian, nullptr, counted_tally);
            ASSERT_LE(step.read, input.size());
            EXPECT_FALSE(step.read > 0 && step.read < input.size() &&
                         input[step.read - 1] == u'\r' && input[step.read] == u'\n')
                << testing::PrintToString(bytes);
            const Reference ref =
                decode_unit_by_unit(std::u16string_view(input).substr(0, step.read));
            EXPECT_EQ(
                std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(step.written)),
                ref.text)
                << testing::PrintToString(bytes) << big_endian;
            EXPECT_EQ(tally, ref.result.tally) << testing::PrintToString(bytes);
            EXPECT_EQ(counted.read, step.read);
            EXPECT_EQ(counted.written, step.written);
            const auto wide =
                std::ranges::find_if(input, [](char16_t unit) { return unit >= 0x800; });
            const auto first_wide = static_cast<std::size_t>(wide - input.begin());
            if (wide != input.end()) {
                EXPECT_LE(step.read, first_wide) << testing::PrintToString(bytes);
            } else if (available) {
                EXPECT_LT(input.size() - step.read, 24) << testing::PrintToString(bytes);
            }
        }
    }
}

TEST(BlockScan, Utf16WideningAgrees) {
    for (const std::string& input : edge_inputs()) {
        const auto* data = bytes_of(input);
        for (const bool big_endian : {false, true}) {
            std::string vector_units(2 * input.size(), '\0');
            std::string word_units(2 * input.size(), '\0');
            const std::size_t widened = byte_scan::ascii_bytes_to_units(
                data, input.size(), big_endian,
                reinterpret_cast<unsigned char*>(vector_units.data()));
            EXPECT_EQ(widened, byte_scan::portable::ascii_bytes_to_units(
                                   data, input.size(), big_endian,
                                   reinterpret_cast<unsigned char*>(word_units.data())));
            EXPECT_EQ(vector_units, word_units);
        }
    }
}

} // namespace
} // namespace tovrin::encoding
