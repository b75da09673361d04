/*
 * Measures blocks of text by tallying how often each character occurs and multiplying by its
 * width, which drops the order of the additions. The exact_ functions tell whether that loses
 * nothing, and printable_ascii_widths spreads the blocks over threads.
 */
#include "editor/ascii_widths.h"

#include "platform/parallel_parts.h"

#include <cmath>

namespace tovrin::editor {
namespace {

constexpr unsigned char first_printable = 32;
constexpr unsigned char last_printable = 126;
// Blocks a thread is worth: about a million characters.
constexpr std::size_t min_blocks_per_part = 256;

std::optional<double> block_width(const text::TextBuffer& text, text::CharIndex start,
                                  text::CharDelta length, const AsciiWidths& widths) {
    std::array<std::uint32_t, 128> counts{};
    bool printable = true;
    std::int64_t bytes = 0;
    text.for_each_chunk(start, start + length, [&](std::string_view chunk) {
        bytes += static_cast<std::int64_t>(chunk.size());
        for (const char byte : chunk) {
            const auto c = static_cast<unsigned char>(byte);
            printable = printable && c >= first_printable && c <= last_printable;
            // The mask keeps the index inside the array for bytes of 128 and up; their tally is
            // thrown away below.
            ++counts[c & 0x7F];
        }
    });
    // A character beyond ASCII takes more than one byte.
    if (!printable || bytes != length.value) {
        return std::nullopt;
    }
    double sum = 0;
    for (unsigned c = first_printable; c <= last_printable; ++c) {
        sum += static_cast<double>(counts[c]) * widths[c];
    }
    return sum;
}

} // namespace

// The narrowest fraction decides: 7.25 becomes whole after two doublings, so with 7.5 and 8 the
// unit is 0.25. Widths that are all whole give 1.
std::optional<double> exact_width_unit(const AsciiWidths& widths) {
    int fraction_bits = 0;
    for (unsigned c = first_printable; c <= last_printable; ++c) {
        const double width = widths[c];
        if (!std::isfinite(width)) {
            return std::nullopt;
        }
        // A float's value is a whole number after at most 149 doublings.
        int bits = 0;
        while (bits < 150 && std::ldexp(width, bits) != std::trunc(std::ldexp(width, bits))) {
            ++bits;
        }
        fraction_bits = std::max(fraction_bits, bits);
    }
    return std::ldexp(1.0, -fraction_bits);
}

// With a unit of 0.25 the limit is 2^51, since a double holds 53 significant bits.
bool exact_below(double total, double unit) {
    return total < std::ldexp(unit, 53);
}

std::vector<std::optional<double>>
printable_ascii_widths(const text::TextBuffer& text, text::CharIndex start, text::CharDelta length,
                       std::size_t blocks, const AsciiWidths& widths) {
    std::vector<std::optional<double>> sums(blocks);
    const std::size_t parts = platform::parallel_part_count(blocks, min_blocks_per_part);
    platform::run_parts(platform::part_bounds(0, blocks, parts), [&](std::size_t, std::size_t first,
                                                                     std::size_t last) {
        // Each part writes only its own slots of `sums`, which is sized beforehand, so the threads
        // need no lock. Block 3 of length 4096 starts 12288 characters in.
        for (std::size_t k = first; k < last; ++k) {
            const text::CharDelta offset(length.value * static_cast<std::int64_t>(k));
            sums[k] = block_width(text, start + offset, length, widths);
        }
    });
    return sums;
}

} // namespace tovrin::editor
