/*
 * Checks the shapes the editor paints for its visible rows, and at what times its caret is shown.
 * A paint test sets up a LayoutFixture, changes its style, selection or scroll, and hands it to
 * paint(), which lays out the visible rows and runs paint_rows over them. The test then picks
 * shapes out of the resulting list by type and colour, so the fixture needs the shared palette
 * before it is painted. Blinking needs no layout: a table of elapsed times goes straight through
 * caret_visible and next_blink_change.
 */
#include "editor/editor_paint.h"
#include "editor/visible_rows.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::LayoutFixture;

// The caret is kept apart from the list because paint_rows returns its place instead of painting
// it; a test that looks for a caret must read this field.
struct Painted {
    PaintList paint;
    std::optional<CaretSpot> caret;

    // Matches on the shape's type and its exact colour and keeps the paint order, so index 0 is
    // the one painted first. Clips are dropped here; a test that needs one reads paint.items
    // itself.
    template <class Shape>
    std::vector<Shape> all(Rgba colour) const {
        std::vector<Shape> found;
        for (const PaintItem& item : paint.items) {
            if (const auto* shape = std::get_if<Shape>(&item.shape);
                shape && shape->colour == colour) {
                found.push_back(*shape);
            }
        }
        return found;
    }
};

// Takes the layout from the fixture anew on each call, so a test can move the selection or the
// scroll and paint again, while f.state carries over what the earlier call left in it.
Painted paint(LayoutFixture& f, std::span<const text::CharRange> matches = {},
              std::optional<text::CharRange> current = std::nullopt,
              const SpellingMarks& misspelled = {}) {
    TextLayout& layout = f.frame();
    const std::vector<VisualRow> rows = lay_out_visible_rows(f.view, layout);
    Painted painted;
    // The address of misspelled is passed on even when the caller gave none. A default argument
    // lives until the end of the full expression that calls paint(), so the pointer holds for the
    // length of paint_rows, but must not be kept after it.
    painted.caret =
        paint_rows(painted.paint, f.state, layout,
                   {f.document, f.style, rows, matches, current, f.view.scroll_x, &misspelled});
    return painted;
}

// Sets the two ends directly, with the caret at head, which may come before anchor. Nothing here
// checks that the indexes lie within the text.
void select(doc::Document& document, std::uint64_t anchor, std::uint64_t head) {
    document.anchor = text::CharIndex(anchor);
    document.head = text::CharIndex(head);
}

// One palette serves both as the style's colours and as the key for finding shapes again; a test
// that left it out of f.style would look for the wrong colours.
const EditorColours colours = editor_colours(true);

// The list is painted from first to last, so the positions are part of the check: a background
// that came later would cover what stands before it.
TEST(PaintRows, AnEmptyDocumentPaintsBackgroundGutterHighlightAndLineOneInOrder) {
    LayoutFixture f("", false, {0, 0, 300, 112});
    f.style.colours = colours;
    f.style.line_numbers = true;
    const Painted p = paint(f);
    // Gutter: three digits of 10 and 18; text from 58.
    ASSERT_EQ(p.paint.items.size(), 4u);
    const auto& background = std::get<FilledRect>(p.paint.items[0].shape);
    EXPECT_EQ(background.rect, (Rect{0, 0, 300, 112}));
    EXPECT_EQ(background.colour, colours.background);
    EXPECT_EQ(std::get<FilledRect>(p.paint.items[1].shape).rect, (Rect{0, 0, 48, 112}));
    // The highlight begins where the gutter ends, at 48, and stops 12 short of the area's right
    // edge; its clip also ends 12 above the bottom. The number lies left of 48, so it needs the
    // wider clip of the whole area.
    const auto& highlight = std::get<FilledRect>(p.paint.items[2].shape);
    EXPECT_EQ(highlight.rect, (Rect{48, 0, 288, 20}));
    EXPECT_EQ(p.paint.items[2].clip, (Rect{48, 0, 288, 100}));
    const auto& number = std::get<TextRun>(p.paint.items[3].shape);
    EXPECT_EQ(number.text, U"1");
    EXPECT_EQ(number.origin, (Vec2{28, 0})) << "right edge 10 left of the gutter's";
    EXPECT_EQ(number.colour, colours.current_line_number);
    EXPECT_EQ(p.paint.items[3].clip, (Rect{0, 0, 300, 112}));
    ASSERT_TRUE(p.caret);
    EXPECT_EQ(p.caret->x, 58);
    EXPECT_EQ(p.caret->top, 0);
}

TEST(PaintRows, LineNumbersAreRightAlignedAndOnlyOnFirstRows) {
    LayoutFixture f("abcdefghijklmnopqrstu\nx\ny\nz\n1\n2\n3\n4\n5\n10", true, {0, 0, 300, 400});
    f.style.colours = colours;
    f.style.line_numbers = true;
    select(f.document, 23, 23);
    const Painted p = paint(f);
    const auto numbers = p.all<TextRun>(colours.line_number);
    ASSERT_EQ(numbers.size(), 9u);
    EXPECT_EQ(numbers[0].text, U"1");
    EXPECT_EQ(numbers[0].origin.y, 0);
    EXPECT_EQ(numbers[1].text, U"3") << "line 2 is the caret's";
    EXPECT_EQ(numbers[1].origin.y, 40);
    EXPECT_EQ(numbers.back().text, U"10");
    // Two digits are 20 wide and end 10 left of the gutter's edge at 48, so they start at 18.
    EXPECT_EQ(numbers.back().origin.x, 48 - 10 - 20);
}

TEST(PaintRows, EveryRowOfAWrappedCaretLineIsHighlightedUnlessThereIsASelection) {
    LayoutFixture f("abcdefghijklmnopqrstu\nx");
    f.style.colours = colours;
    // The 21 characters break into rows of 10, 10 and 1, and the caret is somewhere in that line,
    // so three rows are lit and the row of x is not.
    EXPECT_EQ(paint(f).all<FilledRect>(colours.current_line).size(), 3u);
    select(f.document, 0, 1);
    EXPECT_TRUE(paint(f).all<FilledRect>(colours.current_line).empty());
}

TEST(PaintRows, TheSelectionCoversTheLineBreakAsAStripOfSixTenthsOfASpace) {
    LayoutFixture f("ab\ncd\nef", false);
    f.style.colours = colours;
    // From b, at 1, to the start of the third line, at 6. The first row runs from 10 to its text
    // end at 20 plus 6 for the break, 0.6 of a space 10 wide; the second is covered from its
    // start.
    select(f.document, 1, 6);
    const auto rects = paint(f).all<FilledRect>(colours.selection);
    ASSERT_EQ(rects.size(), 2u) << "ending at a line start leaves that line out";
    const float x0 = f.geometry.text_left;
    EXPECT_EQ(rects[0].rect, (Rect{x0 + 10, 0, x0 + 20 + 6, 20}));
    EXPECT_EQ(rects[1].rect, (Rect{x0, 20, x0 + 20 + 6, 40}));
}

TEST(PaintRows, EachColumnRangeIsHighlightedWithACaretOnItsLine) {
    LayoutFixture f("abcd\nab\nabcd", false);
    f.style.colours = colours;
    // Lines start at 0, 5 and 8; the rectangle is columns 1 to 3, the second line short of it.
    f.document.select(
        {text::CharIndex(9), text::CharIndex(11)},
        {{text::CharIndex(1), text::CharIndex(3)}, {text::CharIndex(6), text::CharIndex(7)}});
    // The main range is on the last line and the extra ones above it, yet the rectangles come in
    // row order, from the top down.
    const auto rects = paint(f).all<FilledRect>(colours.selection);
    const float x0 = f.geometry.text_left;
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].rect, (Rect{x0 + 10, 0, x0 + 30, 20}));
    EXPECT_EQ(rects[1].rect, (Rect{x0 + 10, 20, x0 + 20, 40}));
    EXPECT_EQ(rects[2].rect, (Rect{x0 + 10, 40, x0 + 30, 60}));

    TextLayout& layout = f.frame();
    const std::vector<VisualRow> rows = lay_out_visible_rows(f.view, layout);
    // The last argument is taken off each x like a horizontal scroll: the caret at index 3 is 30
    // into its row and comes out at 20. The carets stand at the second index of their ranges.
    const std::vector<CaretSpot> carets = extra_carets(layout, f.document, rows, text::Points(10));
    ASSERT_EQ(carets.size(), 2u) << "the first range's caret is painted on its own";
    EXPECT_EQ(carets[0].x, x0 + 30 - 10);
    EXPECT_EQ(carets[0].top, 0);
    EXPECT_EQ(carets[1].x, x0 + 20 - 10);
    EXPECT_EQ(carets[1].top, 20);
}

TEST(PaintRows, MatchesAreRoundedAndAtLeastTwoPointsWide) {
    LayoutFixture f("ab\n\ncd", false);
    f.style.colours = colours;
    const text::CharRange matches[] = {{text::CharIndex(0), text::CharIndex(2)},
                                       {text::CharIndex(3), text::CharIndex(4)}};
    // The current match is also in the list of matches, but it is painted once, in its own colour,
    // which leaves one plain match.
    const Painted p = paint(f, matches, matches[1]);
    const float x0 = f.geometry.text_left;
    const auto plain = p.all<FilledRect>(colours.search_match);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].rect, (Rect{x0, 0, x0 + 20, 20}));
    EXPECT_EQ(plain[0].rounding, 2);
    const auto current = p.all<FilledRect>(colours.current_search_match);
    ASSERT_EQ(current.size(), 1u);
    // Index 3 is the break of the empty second line, so the match has no text to give it a width
    // and gets the least one, 2.
    EXPECT_EQ(current[0].rect, (Rect{x0, 20, x0 + 2, 40})) << "the break of an empty line";
}

TEST(PaintRows, TabsSplitRunsControlsAreBlanksAndWhitespaceIsMarked) {
    // The literal is split because a hex escape takes in as many hex digits as follow: joined up,
    // \x01 and d would be read as the one character \x1d.
    LayoutFixture f("a b\tc\x01"
                    "d",
                    false);
    f.style.colours = colours;
    f.style.show_whitespace = true;
    const Painted p = paint(f);
    const float x0 = f.geometry.text_left;
    const auto runs = p.all<TextRun>(colours.text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, U"a b");
    EXPECT_EQ(runs[0].origin.x, x0);
    // The control character becomes a space inside the run and keeps its width. The tab fills 30
    // to 40, the next stop of four columns, so this run starts at 40.
    EXPECT_EQ(runs[1].text, U"c d");
    EXPECT_EQ(runs[1].origin.x, x0 + 40);
    const auto dots = p.all<FilledCircle>(colours.whitespace);
    // The real space gets a dot in the middle of its cell, at 15; the blank put in for the control
    // character gets none.
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].centre, (Vec2{x0 + 15, 10}));
    const auto tabs = p.all<LineSegment>(colours.whitespace);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].from, (Vec2{x0 + 32, 10}));
    EXPECT_EQ(tabs[0].to, (Vec2{x0 + 30 + 24, 10}));
}

TEST(PaintRows, ACaretAtAWrapPointShowsAtTheStartOfTheNextRow) {
    LayoutFixture f("abcdefghijklmnopqrstu");
    // Index 10 is both the end of the first row of ten and the start of the second; the second
    // wins.
    select(f.document, 10, 10);
    const Painted p = paint(f);
    ASSERT_TRUE(p.caret);
    EXPECT_EQ(p.caret->x, f.geometry.text_left);
    EXPECT_EQ(p.caret->top, 20);
}

TEST(PaintRows, UnwrappedRowsPaintOnlyAroundTheViewAndWidenTheWidestRow) {
    LayoutFixture f(std::string(10000, 'x') + "\nshort", false, {0, 0, 300, 112});
    f.style.colours = colours;
    f.view.scroll_x = text::Points(50000);
    const Painted far = paint(f);
    const auto runs = far.all<TextRun>(colours.text);
    ASSERT_EQ(runs.size(), 2u);
    // Skipped while a character ends left of 8 spaces before the view (the one from 49910
    // ends on that edge); stopped once past 8 spaces after it (the view is 278 wide).
    EXPECT_EQ(runs[0].origin.x - (f.geometry.text_left - f.view.scroll_x.value), 50000 - 90);
    // The walk stops past 50000 + 278 + 80 = 50358, which is in the character that ends at 50360.
    // The run therefore holds 45 of the 10000 characters.
    EXPECT_EQ(runs[0].text.size(), (50360u - 49910u) / 10);
    EXPECT_EQ(f.state.widest_row.of(f.document.doc_id()), 50)
        << "only the short line was walked to its end";
    // Back at the left edge the long row is still cut off before its end, so it gives no full
    // width and the five characters of the short line, 50, stay the widest.
    f.view.scroll_x = text::Points(0);
    paint(f);
    EXPECT_EQ(f.state.widest_row.of(f.document.doc_id()), 50);
}

TEST(PaintRows, MisspelledWordsGetAWavyLineAndOnlyTheWalkedPartOfARowIsAsked) {
    LayoutFixture f("ab teh cd\n" + std::string(10000, 'x'), false, {0, 0, 300, 112});
    f.style.colours = colours;
    std::vector<text::CharRange> asked;
    // Notes the range asked for and reports one word, teh at 3 to 6, for the row that starts at 0.
    // It holds a reference to asked, which must outlive it.
    const SpellingMarks marks = [&](text::CharIndex from, text::CharIndex to) {
        asked.push_back({from, to});
        return from == text::CharIndex(0)
                   ? std::vector{text::CharRange{text::CharIndex(3), text::CharIndex(6)}}
                   : std::vector<text::CharRange>{};
    };
    const Painted p = paint(f, {}, std::nullopt, marks);
    // One question for each of the two rows. The first leaves out the line break at 9, and the
    // second ends near the right of the view, not at the end of its 10000 characters.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (text::CharRange{text::CharIndex(0), text::CharIndex(9)}));
    EXPECT_EQ(asked[1].start, text::CharIndex(10));
    EXPECT_LT(asked[1].end - asked[1].start, text::CharDelta(50)) << "the view is 278 points wide";

    const auto waves = p.all<WavyLine>(colours.spelling_error);
    ASSERT_EQ(waves.size(), 1u);
    const float x0 = f.geometry.text_left;
    EXPECT_EQ(waves[0].left, x0 + 30);
    EXPECT_EQ(waves[0].right, x0 + 60);
    EXPECT_GT(waves[0].middle - waves[0].height, 15) << "along the bottom of the first row";
    EXPECT_LT(waves[0].middle + waves[0].height, 20);
}

TEST(CaretBlink, ShowsSolidAfterActivityThenBlinksUntilTheTimeout) {
    using std::chrono::milliseconds;
    // The first value is the time between changes once blinking has begun, the second the time
    // after which it stops, if it does. With 530 the caret first hides at 600, then changes at
    // 1130, 1660 and 2190.
    const CaretBlinkTiming part{milliseconds(530), std::nullopt};
    const CaretBlinkTiming gtk{milliseconds(600), milliseconds(9300)};
    struct Case {
        bool blink;
        CaretBlinkTiming timing;
        double seconds;
        bool shown;
        // Time left until the next change, in whole milliseconds rounded up, so that a repaint
        // then does not come before it: at 585.5 there are 14.5 left, given as 15. With no value,
        // there is no further change to wait for.
        std::optional<milliseconds> next;
    };
    // Times half a millisecond off the changes, so the rounding up is plain.
    const Case cases[] = {
        {false, part, 5, true, std::nullopt},
        {true, part, 0, true, milliseconds(600)},
        {true, part, 0.5855, true, milliseconds(15)},
        {true, part, 0.6105, false, milliseconds(520)},
        {true, part, 1.2005, true, milliseconds(460)},
        {true, part, 1.7005, false, milliseconds(490)},
        {true, gtk, 1.3005, true, milliseconds(500)},
        // Hidden at the timeout: shown then, and nothing after.
        {true, gtk, 9.1005, false, milliseconds(200)},
        {true, gtk, 9.3, true, std::nullopt},
        {true, gtk, 50, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::chrono::duration<double> since(c.seconds);
        // Both functions get the same time. With the 600 rhythm, 9100.5 falls in a hidden stretch
        // that would last until 9600, but the stop at 9300 comes first, so 200 is left.
        EXPECT_EQ(caret_visible(c.blink, c.timing, since), c.shown) << c.seconds;
        EXPECT_EQ(next_blink_change(c.blink, c.timing, since), c.next) << c.seconds;
    }
}

} // namespace
} // namespace tovrin::editor
