// The line-ending pass and the UTF-8 check scan 16-byte blocks (64 bytes at a time); these
// tests put the bytes that need care right at those edges and hold the results against a
// byte-by-byte reference.

#include "encoding/byte_scan.h"
#include "encoding/line_endings.h"
#include "encoding/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin {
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
        const utf8::Decoded step = utf8::decode(rest.substr(i));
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
    for (const std::string& piece : pieces) {
        for (const unsigned parts : {2u, 3u, 7u}) {
            for (const std::size_t skip : {0, 3}) {
                for (int shift = -4; shift <= 4; ++shift) {
                    for (std::string input : {std::string(120, 'a'), short_lines}) {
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

// ASCII code units with one unit at every offset that only looks like ASCII in one byte
// order or is not ASCII at all.
std::vector<std::string> utf16_edge_inputs() {
    std::vector<std::string> inputs;
    for (const char16_t odd_one : {u'\u00E9', u'\u0100', u'\u6100', u'\u0080'}) {
        for (const std::size_t offset : {0, 7, 8, 9, 15, 16, 40}) {
            std::string units;
            for (std::size_t i = 0; i < 48; ++i) {
                const char16_t unit = i == offset ? odd_one : u'a';
                units += static_cast<char>(unit & 0xFF);
                units += static_cast<char>(unit >> 8);
            }
            inputs.push_back(units);
        }
    }
    return inputs;
}

TEST(BlockScan, Utf16BlocksAgree) {
    for (const std::string& input : utf16_edge_inputs()) {
        const auto* data = bytes_of(input);
        for (const bool big_endian : {false, true}) {
            std::string vector_out(input.size(), '\0');
            std::string word_out(input.size(), '\0');
            const std::size_t converted = byte_scan::ascii_units_to_bytes(
                data, input.size() / 2, big_endian,
                reinterpret_cast<unsigned char*>(vector_out.data()));
            EXPECT_EQ(converted, byte_scan::portable::ascii_units_to_bytes(
                                     data, input.size() / 2, big_endian,
                                     reinterpret_cast<unsigned char*>(word_out.data())))
                << testing::PrintToString(input) << big_endian;
            EXPECT_EQ(vector_out, word_out);
        }
    }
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
} // namespace tovrin
