#include "text/text_buffer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tovrin {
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
    const std::uint64_t lines = size / line_every + 1;
    TextBuffer buffer(std::move(text));
    EXPECT_EQ(buffer.char_count(), size);
    EXPECT_EQ(buffer.byte_count(), size);
    EXPECT_EQ(buffer.line_count(), lines);

    const std::uint64_t far = four_gib + 12345;
    EXPECT_EQ(buffer.line_of(far), far / line_every);
    EXPECT_EQ(buffer.line_start(far / line_every), far / line_every * line_every);
    EXPECT_EQ(buffer.char_at(four_gib + line_every - 1 - four_gib % line_every), U'\n');

    buffer.insert(far, "é€😀");
    EXPECT_EQ(buffer.char_count(), size + 3);
    EXPECT_EQ(buffer.byte_count(), size + 9);
    EXPECT_EQ(buffer.slice(far - 1, far + 4), "aé€😀a");
    EXPECT_EQ(buffer.char_at(far + 2), U'😀');
    buffer.insert(far + 1, "\n");
    EXPECT_EQ(buffer.line_count(), lines + 1);
    EXPECT_EQ(buffer.line_start(far / line_every + 1), far + 2);

    buffer.remove(far, far + 4);
    EXPECT_EQ(buffer.char_count(), size);
    EXPECT_EQ(buffer.line_count(), lines);
    EXPECT_EQ(buffer.slice(size - 3, size), "aa\n");
    EXPECT_TRUE(buffer.check_invariant());
}

} // namespace
} // namespace tovrin
