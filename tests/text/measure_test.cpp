// Both measures (the 16-byte vector one where the target has SSE2, and the word-at-a-time
// one) against a byte-by-byte count, at every length and alignment, with line breaks and
// multi-byte characters placed across the 16-byte block and 8-byte word edges.

#include "../support/print_units.h"
#include "text/measure.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tovrin::text {
namespace {

// Breaks of every kind, characters of every length, and bytes that end a break only after
// the right lead bytes (A8 after C2 or E2 84, 85 after E2 80) so that context matters.
constexpr std::string_view pieces[] = {
    "a",      "b c",    "\r",     "\n",     "\r\n",   "\v",         "\f",
    "\u0085", "\u2028", "\u2029", "\u00e9", "\u20ac", "\U0001F600", "\u00a8",
    "\u2128", "\u2085", "\u0828", "\r\r",   "\n\r",
};

std::string random_text(std::uint64_t& state, std::size_t piece_count) {
    std::string text;
    for (std::size_t k = 0; k < piece_count; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        text += pieces[(state >> 33) % std::size(pieces)];
    }
    return text;
}

// Counted one byte at a time: characters are the bytes that are not continuation bytes;
// breaks are LF, VT, FF and CR, a CR LF pair once, and the sequences of NEL, LS and PS.
Metrics count_byte_by_byte(std::string_view text) {
    std::uint64_t chars = 0;
    std::uint64_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        chars += (byte & 0xC0) != 0x80 ? 1 : 0;
        const bool lf_of_pair = byte == '\n' && i > 0 && text[i - 1] == '\r';
        const bool control = byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
        const std::string_view rest = text.substr(i);
        const bool sequence = rest.starts_with("\xC2\x85") || rest.starts_with("\xE2\x80\xA8") ||
                              rest.starts_with("\xE2\x80\xA9");
        breaks += (control && !lf_of_pair) || sequence ? 1 : 0;
    }
    return {ByteDelta(static_cast<std::int64_t>(text.size())),
            CharDelta(static_cast<std::int64_t>(chars)),
            LineDelta(static_cast<std::int64_t>(breaks))};
}

void expect_counted(std::string_view text) {
    const Metrics expected = count_byte_by_byte(text);
    for (const Metrics& measured : {measure(text), measure_portable(text)}) {
        ASSERT_EQ(measured.bytes, expected.bytes) << testing::PrintToString(std::string(text));
        ASSERT_EQ(measured.chars, expected.chars) << testing::PrintToString(std::string(text));
        ASSERT_EQ(measured.breaks, expected.breaks) << testing::PrintToString(std::string(text));
    }
}

TEST(Measure, EverySubstringOfMixedTexts) {
    std::uint64_t state = 1;
    for (int round = 0; round < 10; ++round) {
        const std::string text = random_text(state, 60);
        for (std::size_t from = 0; from < 40 && from < text.size(); ++from) {
            for (std::size_t length = 0; from + length <= text.size(); ++length) {
                expect_counted(std::string_view(text).substr(from, length));
            }
        }
    }
}

// A break or a character split by the edge of a 16-byte block, at the start, in the middle
// and at the end of a text long enough for the vector loop.
TEST(Measure, BreaksAndCharactersAcrossBlockEdges) {
    constexpr std::string_view straddlers[] = {"\r\n",       "\u0085", "\u2028", "\u2029",
                                               "\U0001F600", "\r",     "\n\n"};
    for (std::string_view piece : straddlers) {
        for (std::size_t edge : {14, 15, 16, 17, 31, 32, 47}) {
            for (std::size_t total : {32, 48, 63, 64, 80}) {
                std::string text(total, 'x');
                if (edge + piece.size() > total) {
                    continue;
                }
                text.replace(edge, piece.size(), piece);
                expect_counted(text);
                text.back() = '\r';
                expect_counted(text);
            }
        }
    }
}

TEST(Measure, LongTextsFoldTheirCountersWithoutOverflow) {
    constexpr std::string_view unit = "\r\n\u2028\u00e9\n";
    constexpr std::uint64_t repeats = 3000;
    std::string text;
    for (std::uint64_t k = 0; k < repeats; ++k) {
        text += unit;
    }
    expect_counted(text);
    const Metrics m = measure(text);
    EXPECT_EQ(m.chars, CharDelta(5 * repeats));
    EXPECT_EQ(m.breaks, LineDelta(3 * repeats));
}

} // namespace
} // namespace tovrin::text
