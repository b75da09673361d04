/*
 * Checks how far the view moves to show the caret, by lines, by wrapped rows and sideways. The
 * tests place the caret, ask for it with reveal_caret and then call bring_caret_into_view with a
 * fresh layout; without the request the view stays where it is.
 */
#include "editor/scrolling.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::LayoutFixture;

// The last line gets no break, so the text has exactly `count` lines and no empty one at the end.
std::string numbered_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i) + (i + 1 < count ? "\n" : "");
    }
    return text;
}

// Without wrap, rows are 20 high above a 12-point band: five rows, or eight.
constexpr Rect five_rows{0, 0, 132, 112};
constexpr Rect eight_rows{0, 0, 132, 172};

struct CaretCase {
    const char* name;
    Rect area;
    std::uint64_t top_before;
    std::uint64_t caret_line;
    std::uint64_t top_after;
};

TEST(BringCaretIntoView, ScrollsVerticallyByTheLeastOrCentresAFarCaret) {
    const CaretCase cases[] = {
        {"inside the view", five_rows, 0, 4, 0},
        {"one below scrolls by one", five_rows, 0, 5, 1},
        {"above becomes the top", five_rows, 50, 20, 20},
        {"far below with fewer than 7 rows: last row", five_rows, 0, 100, 96},
        {"far below with 7 rows or more: the middle", eight_rows, 0, 100, 96},
        {"near below with 8 rows: last row", eight_rows, 0, 10, 3},
        {"far below near the end stops at the last line", eight_rows, 0, 199, 195},
    };
    for (const CaretCase& c : cases) {
        LayoutFixture f(numbered_lines(200), false, c.area);
        f.view.top_line = text::LineIndex(c.top_before);
        f.document.head = f.document.anchor =
            f.document.text().line_start(text::LineIndex(c.caret_line));
        f.view.reveal_caret();
        bring_caret_into_view(f.document, f.view, f.frame());
        EXPECT_EQ(f.view.top_line, text::LineIndex(c.top_after)) << c.name;
        // Bringing the caret into view uses up the request, so a later frame does not scroll
        // again.
        EXPECT_FALSE(f.view.take_reveal_request(f.document));
    }
}

TEST(BringCaretIntoView, CountsWrappedRowsFromTheTopRow) {
    // Lines of three rows each; the view shows five rows.
    std::string text;
    // A line has 21 characters, which wrap as 10, 10 and 1; with its break it takes 22 indices.
    for (int i = 0; i < 20; ++i) {
        text += "abcdefghijklmnopqrstu\n";
    }
    LayoutFixture f(text, true, {0, 0, 132, 100});
    f.view.top_row = text::RowIndex(1);
    // Row 2 of line 1 is the fifth row from the top (0/1, 0/2, 1/0, 1/1, 1/2).
    f.document.head = f.document.anchor = text::CharIndex(22 + 20);
    f.view.reveal_caret();
    bring_caret_into_view(f.document, f.view, f.frame());
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));
    EXPECT_EQ(f.view.top_row, text::RowIndex(1));
    // One row further down scrolls by one row.
    f.document.head = f.document.anchor = text::CharIndex(44);
    f.view.reveal_caret();
    bring_caret_into_view(f.document, f.view, f.frame());
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));
    EXPECT_EQ(f.view.top_row, text::RowIndex(2));
}

TEST(BringCaretIntoView, KeepsTheCaretInsideTheTextAreaHorizontally) {
    // Text from 10 to 988: 978 wide; the margin is 4 spaces, the jump 16.
    struct Case {
        float scroll_before;
        std::int64_t column;
        float scroll_after;
    };
    // The margin is 40 and the jump 160. Column 90 is at 900, short of 978 - 40, so nothing moves.
    // From 682, column 30 lies to the left and gives 300 - 160 = 140; column 10 would give a
    // negative offset and stops at 0; column 100 is already in view.
    for (const Case& c : {Case{0, 90, 0}, Case{0, 150, 1500 - 978 + 160}, Case{682, 10, 0},
                          Case{682, 30, 140}, Case{682, 100, 682}}) {
        LayoutFixture f(std::string(200, 'x'), false, {0, 0, 1000, 112});
        f.view.scroll_x = text::Points(c.scroll_before);
        f.document.head = f.document.anchor = text::CharIndex(0) + text::CharDelta(c.column);
        f.view.reveal_caret();
        bring_caret_into_view(f.document, f.view, f.frame());
        EXPECT_EQ(f.view.scroll_x, text::Points(c.scroll_after)) << c.column;
    }
}

TEST(BringCaretIntoView, OnlyWhenAskedAndWithWrapTheViewDoesNotScrollSideways) {
    LayoutFixture f(numbered_lines(50), false, five_rows);
    f.document.head = f.document.anchor = f.document.text().line_start(text::LineIndex(30));
    bring_caret_into_view(f.document, f.view, f.frame());
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));

    LayoutFixture wrapped("abc", true);
    // An offset left from before is set back to 0 once the text wraps.
    wrapped.view.scroll_x = text::Points(30);
    wrapped.view.reveal_caret();
    bring_caret_into_view(wrapped.document, wrapped.view, wrapped.frame());
    EXPECT_EQ(wrapped.view.scroll_x, text::Points(0));
}

} // namespace
} // namespace tovrin::editor
