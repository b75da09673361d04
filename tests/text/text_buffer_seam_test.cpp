// Edits right at chunk boundaries, where a CR LF pair could end up split across two leaves.

#include "text/text_buffer.h"
#include "text_model.h"

#include <functional>
#include <gtest/gtest.h>

namespace tovrin::text {
namespace {

using testing::break_ends;
using testing::to_utf32;
using testing::to_utf8;

struct SeamEdit {
    const char* name;
    // Offset from the boundary, then either text to insert or a count of characters to remove.
    int offset;
    std::u32string_view insert;
    std::size_t remove = 0;
};

constexpr SeamEdit seam_edits[] = {
    {"insert CR", 0, U"\r"},
    {"insert LF", 0, U"\n"},
    {"insert CR LF", 0, U"\r\n"},
    {"insert text ending in CR", 0, U"ab\r"},
    {"insert LF before", -1, U"\n"},
    {"insert CR before", -1, U"\r"},
    {"remove char before", -1, U"", 1},
    {"remove char after", 0, U"", 1},
    {"remove across", -1, U"", 2},
    {"remove two after", 0, U"", 2},
};

constexpr std::u32string_view seam_patterns[] = {
    U"\n", U"\r", U"\r\n", U"\rx\n", U"x\r\n", U"\r\u00e9\n", U"\n\r", U"\u20ac\r",
};

class SeamTest : public ::testing::TestWithParam<std::u32string_view> {};

TEST_P(SeamTest, EditsAtEveryBoundaryKeepTheCountsAndTheInvariant) {
    std::u32string base;
    while (base.size() < 20000) {
        base += GetParam();
    }
    for (const SeamEdit& edit : seam_edits) {
        SCOPED_TRACE(edit.name);
        std::u32string model = base;
        TextBuffer rope(to_utf8(model));
        for (std::uint64_t boundary : testing::chunk_boundaries(TextBuffer(to_utf8(base)))) {
            const std::uint64_t pos = boundary + edit.offset;
            if (pos > model.size()) {
                continue;
            }
            if (edit.remove == 0) {
                rope.insert(CharIndex(pos), to_utf8(edit.insert));
                model.insert(pos, edit.insert);
            } else {
                rope.remove(CharIndex(pos), CharIndex(pos + edit.remove));
                model.erase(pos, edit.remove);
            }
            ASSERT_TRUE(rope.check_invariant()) << "at " << pos;
        }
        testing::expect_matches(rope, model);
        const auto ends = break_ends(model);
        for (std::uint64_t line = 0; line <= ends.size(); line += 97) {
            ASSERT_EQ(rope.line_start(LineIndex(line)), testing::model_line_start(ends, line));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, SeamTest, ::testing::ValuesIn(seam_patterns));

// Two leaves of 2501 bytes; the removal leaves the first ending in CR and the second starting
// with LF, both short enough to be joined into one leaf where the pair is one break.
TEST(Seam, RemovalThatLeavesACrAndAnLfInTwoShortLeaves) {
    const std::u32string text = std::u32string(1000, U'a') + U"\r" + std::u32string(3000, U'X') +
                                U"\n" + std::u32string(1000, U'c');
    TextBuffer rope(to_utf8(text));
    ASSERT_EQ(testing::chunk_boundaries(rope).size(), 2u);
    rope.remove(CharIndex(1001), CharIndex(4001));
    testing::expect_matches(rope, text.substr(0, 1001) + text.substr(4001));
    EXPECT_EQ(rope.line_count(), LineIndex(2));
    EXPECT_EQ(rope.line_start(LineIndex(1)), CharIndex(1002));
}

} // namespace
} // namespace tovrin::text
