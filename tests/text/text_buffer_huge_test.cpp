/*
 * Builds a rope of 4 GiB plus 64 MiB and checks counts, line lookups, slices and edits at
 * positions that do not fit in 32 bits. The steps depend on their order: one removal takes out
 * both insertions, after which the first counts must return.
 */
#include "../support/print_units.h"
#include "text/text_buffer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::text {
namespace {

// Positions past 4 GiB: every count and index in the rope is 64-bit. The text is mostly one
// letter with a line break every MiB and a few multi-byte characters near the far end.
TEST(TextBufferHuge, PositionsPastFourGibibytes) {
    constexpr std::uint64_t four_gib = std::uint64_t{1} << 32;
    constexpr std::uint64_t size = four_gib + (std::uint64_t{64} << 20);
    constexpr std::uint64_t line_every = std::uint64_t{1} << 20;
    std::string text(size, 'a');
    for (std::uint64_t at = line_every - 1; at < size; at += line_every) {
        text[at] = '\n';
    }
    // The size is a multiple of line_every, so the text ends in a break and an empty line follows:
    // 4160 breaks, 4161 lines.
    const LineIndex lines(size / line_every + 1);
    TextBuffer buffer(std::move(text));
    const CharIndex end(size);
    EXPECT_EQ(buffer.char_count(), end);
    EXPECT_EQ(buffer.byte_count(), ByteOffset(size));
    EXPECT_EQ(buffer.line_count(), lines);

    const CharIndex far(four_gib + 12345);
    const LineIndex far_line(far.value / line_every);
    EXPECT_EQ(buffer.line_of(far), far_line);
    EXPECT_EQ(buffer.line_start(far_line), CharIndex(far_line.value * line_every));
    EXPECT_EQ(buffer.char_at(CharIndex(four_gib + line_every - 1 - four_gib % line_every)), U'\n');

    // Three characters of 2, 3 and 4 bytes, hence 9 more bytes.
    buffer.insert(far, "é€😀");
    EXPECT_EQ(buffer.char_count(), end + CharDelta(3));
    EXPECT_EQ(buffer.byte_count(), ByteOffset(size + 9));
    EXPECT_EQ(buffer.slice(far - CharDelta(1), far + CharDelta(4)), "aé€😀a");
    EXPECT_EQ(buffer.char_at(far + CharDelta(2)), U'😀');
    // The break goes between é and €, so the new line starts at €, two characters after far.
    buffer.insert(far + CharDelta(1), "\n");
    EXPECT_EQ(buffer.line_count(), lines + LineDelta(1));
    EXPECT_EQ(buffer.line_start(far_line + LineDelta(1)), far + CharDelta(2));

    buffer.remove(far, far + CharDelta(4));
    EXPECT_EQ(buffer.char_count(), end);
    EXPECT_EQ(buffer.line_count(), lines);
    EXPECT_EQ(buffer.slice(end - CharDelta(3), end), "aa\n");
    EXPECT_TRUE(buffer.check_invariant());
}

} // namespace
} // namespace tovrin::text
