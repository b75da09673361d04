/*
 * Checks scan_chars on a 20000-character text that mixes one- and two-byte characters: it must
 * hand over the characters of a stretch in order, cope with an end past the text, stop once the
 * callback returns false and return how many characters were accepted.
 */
#include "editor/char_scan.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::editor {
namespace {

std::u32string walked(const text::TextBuffer& text, text::CharIndex start, text::CharIndex end,
                      std::size_t stop_after = std::u32string::npos) {
    std::u32string seen;
    scan_chars(text, start, end, [&](char32_t c) {
        seen.push_back(c);
        // The character is stored before the limit is tested, so a limit of 10 yields ten
        // characters, the tenth of them refused.
        return seen.size() < stop_after;
    });
    return seen;
}

TEST(CharScan, VisitsTheStretchInOrderAcrossLeavesAndStopsWhenAsked) {
    std::string big;
    for (int i = 0; i < 20000; ++i) {
        big += i % 2 ? "\xc3\xa9" : "a"; // a, é alternating, so leaves and windows cut both
    }
    const text::TextBuffer text(big);
    const std::u32string all = walked(text, text::CharIndex(0), text.char_count());
    ASSERT_EQ(all.size(), 20000u);
    EXPECT_EQ(all[9999], U'\u00e9');
    EXPECT_EQ(walked(text, text::CharIndex(5000), text::CharIndex(5003)), U"a\u00e9a");
    EXPECT_EQ(walked(text, text::CharIndex(0), text::CharIndex(90000)).size(), 20000u);
    EXPECT_EQ(walked(text, text::CharIndex(4090), text::CharIndex(20000), 10).size(), 10u);

    text::CharIndex where(100);
    const text::CharDelta accepted =
        scan_chars(text, text::CharIndex(100), text.char_count(), [&](char32_t) {
            const bool keep = where < text::CharIndex(4100);
            if (keep) {
                where += text::CharDelta(1);
            }
            return keep;
        });
    // The character at 4100 is handed over but refused, so 4000 are counted.
    EXPECT_EQ(text::CharIndex(100) + accepted, text::CharIndex(4100));
    EXPECT_EQ(where, text::CharIndex(4100));
}

} // namespace
} // namespace tovrin::editor
