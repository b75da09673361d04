/*
 * Checks how text is measured, broken into rows, scrolled and laid out for painting, and that rows
 * kept across edits equal those of a break from nothing. Each test builds a LayoutFixture from a
 * string, adjusts its metrics, style or view, and asks frame() for the TextLayout; view and wrap
 * state live in the fixture and carry over between frames. The edit tests change the document, ask
 * again, and compare with a second fixture built from the resulting text. Unless a test changes
 * the metrics, a plain character is 10 wide, a tab stops every 40 and a wrapped row holds 100.
 */
#include "editor/row_breaking.h"
#include "editor/scrolling.h"
#include "editor/visible_rows.h"
#include "layout_fixture.h"
#include "text/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace tovrin::editor {
namespace {

using test::LayoutFixture;
using test::row_list;

// Asking for the rows has a side effect when word wrap is on: the line's rows are then held in the
// wrap state. Some Rewrap tests call this for that alone, to have something an edit can disturb,
// and drop the result.
std::vector<RowRange> rows_of(TextLayout& layout, std::uint64_t line) {
    std::vector<RowRange> rows;
    for (text::RowIndex i; i < layout.row_count(text::LineIndex(line)); i += text::RowDelta(1)) {
        rows.push_back(layout.row(text::LineIndex(line), i));
    }
    return rows;
}

TEST(CharacterWidth, TabsStopFromTheRowStartAndControlsAreSpaces) {
    LayoutFixture f("");
    f.metrics.wide = {U'\u4e00'};
    TextLayout& layout = f.frame();
    struct Case {
        char32_t c;
        float x;
        float width;
    };
    // A tab reaches to the next multiple of 40, so its width depends on x: from 10 it is 30 wide,
    // from 39 only 1, and exactly on the stop at 40 it takes a full 40 more rather than nothing.
    for (const Case& c :
         {Case{U'\t', 0, 40}, Case{U'\t', 10, 30}, Case{U'\t', 39, 1}, Case{U'\t', 40, 40},
          Case{U'\x01', 0, 10}, Case{U'\x1f', 5, 10}, Case{U'a', 3, 10}, Case{U'\u4e00', 0, 20}}) {
        EXPECT_EQ(layout.char_width(c.c, c.x), c.width) << static_cast<std::uint32_t>(c.c);
    }
    // With no distance between stops there is nothing to round up to, so the tab falls back to the
    // width of one space, 10. The layout is fetched again so that the changed style is in effect.
    f.style.tab_width = 0;
    EXPECT_EQ(f.frame().char_width(U'\t', 0), 10) << "a tab width of 0 stops every space";
}

TEST(CharacterWidth, OnlyAVisibleCharacterWithoutGlyphRaisesMissingGlyph) {
    LayoutFixture f("");
    // Four characters lack a glyph here, but three of them draw nothing (two kinds of space and a
    // control), so loading another font for them would be pointless. Only U+4E01 may be reported.
    f.metrics.missing = {U'\u4e01', U'\u00a0', U'\u0085', U'\u3000'};
    TextLayout& layout = f.frame();
    for (const char32_t invisible : {U'\u00a0', U'\u0085', U'\u3000'}) {
        layout.char_width(invisible, 0);
        EXPECT_TRUE(f.state.take_missing_glyphs().empty()) << static_cast<std::uint32_t>(invisible);
    }
    layout.char_width(U'\u4e02', 0);
    EXPECT_TRUE(f.state.take_missing_glyphs().empty());
    layout.char_width(U'\u4e01', 0);
    EXPECT_EQ(f.state.take_missing_glyphs(), std::vector<char32_t>{U'\u4e01'});
    // Taking the list empties it, so a character is reported once and not again with each later
    // measurement.
    EXPECT_TRUE(f.state.take_missing_glyphs().empty());
    const int calls = f.metrics.advance_calls;
    layout.char_width(U'\u4e01', 0);
    EXPECT_EQ(f.metrics.advance_calls, calls) << "the font is asked once per character";
}

TEST(RowBreaking, WrapsAfterTheLastBlankOrAtTheOverflowingCharacter) {
    struct Case {
        const char* text;
        std::vector<RowRange> rows;
    };
    // Ten plain characters fill a row exactly; the eleventh overflows. In "aaaa bbbbbbbb" the
    // overflow comes at column 10, the last blank is column 4, so the row ends after it at 5. In
    // the last case the tab runs from 20 to 40, six letters reach 100, and the blank at column 9
    // overflows and opens the next row.
    const Case cases[] = {
        {"", row_list({{0, 0}})},
        {"abcdefghij", row_list({{0, 10}})},
        {"abcdefghijk", row_list({{0, 10}, {10, 11}})},
        {"abcdefghijklmnopqrstuvwxy", row_list({{0, 10}, {10, 20}, {20, 25}})},
        // The space stays at the end of the upper row.
        {"aaaa bbbbbbbb", row_list({{0, 5}, {5, 13}})},
        // A blank that overflows starts the next row, which keeps it.
        {"abcdefghij klm", row_list({{0, 10}, {10, 14}})},
        {"abcdefghij   k", row_list({{0, 10}, {10, 14}})},
        // A tab is a blank too, and as wide as its stop makes it.
        {"\tabcdefgh", row_list({{0, 1}, {1, 9}})},
        {"ab\tcdefgh ij", row_list({{0, 9}, {9, 12}})},
    };
    for (const Case& c : cases) {
        LayoutFixture f(c.text);
        EXPECT_EQ(rows_of(f.frame(), 0), c.rows) << c.text;
    }
}

// The second row is "k", tab, "x". Measured from the row's start, the tab runs from 10 to 40 and
// "x" ends at 50. Measured from the line's start, the tab would begin at 110 and be only 10 wide,
// which would put "x" at 20.
TEST(RowBreaking, AContinuationRowHasItsOwnTabStops) {
    LayoutFixture f("abcdefghijk\tx");
    TextLayout& layout = f.frame();
    const auto rows = rows_of(layout, 0);
    ASSERT_EQ(rows, row_list({{0, 10}, {10, 13}}));
    EXPECT_EQ(layout.x_in_row(text::LineIndex(0), rows[1], text::CharDelta(12)), 40);
    EXPECT_EQ(layout.x_in_row(text::LineIndex(0), rows[1], text::CharDelta(13)), 50);
}

TEST(RowBreaking, WithoutWordWrapALineIsOneRowAndNothingIsCached) {
    LayoutFixture f("abcdefghijklmnopqrstuvwxyz\n\nxy", false);
    TextLayout& layout = f.frame();
    EXPECT_EQ(rows_of(layout, 0), row_list({{0, 26}}));
    EXPECT_EQ(rows_of(layout, 1), row_list({{0, 0}}));
    EXPECT_EQ(rows_of(layout, 2), row_list({{0, 2}}));
    // A single row per line follows from the line's length alone, so storing it would only add
    // entries that edits have to keep right.
    EXPECT_EQ(f.state.wrap.size(), 0u);
}

TEST(TextLayout, RowOfAColumnAtAWrapPointIsTheNextRow) {
    LayoutFixture f("abcdefghijklmnopqrstu\nxyz");
    TextLayout& layout = f.frame();
    // The 21 characters give rows 0 to 10, 10 to 20 and 20 to 21. Column 10 is both the end of the
    // first and the start of the second, and the later row wins. The line's end has no later row
    // to go to, so column 21 stays on row 2. Index 23 is column 1 of the second line, which starts
    // at 22.
    const text::LineIndex line(0);
    EXPECT_EQ(layout.row_of(line, text::CharDelta(0)), text::RowIndex(0));
    EXPECT_EQ(layout.row_of(line, text::CharDelta(9)), text::RowIndex(0));
    EXPECT_EQ(layout.row_of(line, text::CharDelta(10)), text::RowIndex(1));
    EXPECT_EQ(layout.row_of(line, text::CharDelta(21)), text::RowIndex(2))
        << "the line's end is on its last row";
    EXPECT_EQ(layout.row_position(text::CharIndex(23)),
              (RowPosition{text::LineIndex(1), text::RowIndex(0)}));
}

// The boundary is the middle of each character, and the middle itself belongs to the far side: x 5
// gives column 1. The tab's middle is 30, so 29 stays before it and 31 goes past it. Values
// outside the row give its first or last column.
TEST(TextLayout, ColumnAtXLandsOnTheNearerSideOfACharacter) {
    LayoutFixture f("ab\tc", false);
    TextLayout& layout = f.frame();
    const RowRange row{text::CharDelta(0), text::CharDelta(4)};
    struct Case {
        float x;
        int column;
    };
    // a 0..10, b 10..20, tab 20..40, c 40..50.
    for (const Case& c : {Case{-5, 0}, Case{4.9f, 0}, Case{5, 1}, Case{5.1f, 1}, Case{29, 2},
                          Case{31, 3}, Case{46, 4}, Case{500, 4}}) {
        EXPECT_EQ(layout.column_at_x(text::LineIndex(0), row, c.x), text::CharDelta(c.column))
            << c.x;
    }
}

// The first line has three rows, so stepping back from the second line must land on row 2, its
// last, and not on row 0. At either end of the text the answer is nullopt rather than the same row
// again.
TEST(TextLayout, NextAndPreviousRowsCrossLinesAndStopAtTheEnds) {
    LayoutFixture f("abcdefghijklmnopqrstu\nx");
    TextLayout& layout = f.frame();
    EXPECT_EQ(layout.next_row({text::LineIndex(0), text::RowIndex(2)}),
              (RowPosition{text::LineIndex(1), text::RowIndex(0)}));
    EXPECT_EQ(layout.previous_row({text::LineIndex(1), text::RowIndex(0)}),
              (RowPosition{text::LineIndex(0), text::RowIndex(2)}));
    EXPECT_EQ(layout.next_row({text::LineIndex(1), text::RowIndex(0)}), std::nullopt);
    EXPECT_EQ(layout.previous_row({text::LineIndex(0), text::RowIndex(0)}), std::nullopt);
}

TEST(ScrollByRows, WithoutWrapMovesWholeLinesWithinTheText) {
    LayoutFixture f("a\nb\nc\nd\ne", false);
    TextLayout& layout = f.frame();
    struct Case {
        std::int64_t n;
        std::uint64_t top;
    };
    // The cases share one view and each starts where the one before ended: 0 to 3, then 10 more
    // stops at the last line, 4, back to 3, and 10 up stops at 0.
    for (const Case& c : {Case{3, 3}, Case{10, 4}, Case{-1, 3}, Case{-10, 0}}) {
        scroll_by_rows(f.view, layout, text::RowDelta(c.n));
        EXPECT_EQ(f.view.top_line, text::LineIndex(c.top)) << c.n;
        EXPECT_EQ(f.view.top_row, text::RowIndex(0));
    }
}

TEST(ScrollByRows, WithWrapMovesRowByRowAcrossLines) {
    LayoutFixture f("abcdefghijklmnopqrstu\nx\ny");
    TextLayout& layout = f.frame();
    struct Case {
        std::int64_t n;
        std::uint64_t line;
        std::uint32_t row;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 0}, Case{5, 2, 0}, Case{-2, 0, 2},
                          Case{-1, 0, 1}, Case{-9, 0, 0}}) {
        scroll_by_rows(f.view, layout, text::RowDelta(c.n));
        EXPECT_EQ(f.view.top_line, text::LineIndex(c.line)) << c.n;
        EXPECT_EQ(f.view.top_row, text::RowIndex(c.row)) << c.n;
    }
}

TEST(ClampTop, ATopPastTheTextOrPastItsLineComesBack) {
    LayoutFixture f("abcdefghijklmnopqrstu\nx");
    f.view.top_line = text::LineIndex(7);
    f.view.top_row = text::RowIndex(3);
    clamp_top(f.view, f.frame());
    EXPECT_EQ(f.view.top_line, text::LineIndex(1));
    EXPECT_EQ(f.view.top_row, text::RowIndex(0));
    f.view.top_line = text::LineIndex(0);
    f.view.top_row = text::RowIndex(5);
    clamp_top(f.view, f.frame());
    EXPECT_EQ(f.view.top_row, text::RowIndex(2));
}

TEST(VisibleRows, FromTheTopDownToTheBottomIncludingACutRow) {
    // Wrap on: the text area is the whole 110 points high, five whole rows and a cut one.
    LayoutFixture f("abcdefghijklmnopqrstu\nx\ny\nz\nw\nv\nu", true, {0, 0, 132, 110});
    f.view.top_row = text::RowIndex(1);
    const std::vector<VisualRow> rows = lay_out_visible_rows(f.view, f.frame());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].line, text::LineIndex(0));
    EXPECT_EQ(rows[0].range, (RowRange{text::CharDelta(10), text::CharDelta(20)}));
    EXPECT_FALSE(rows[0].last_of_line);
    EXPECT_TRUE(rows[1].last_of_line);
    EXPECT_EQ(rows[2].line, text::LineIndex(1));
    EXPECT_EQ(rows[2].line_start, text::CharIndex(22));
    EXPECT_EQ(rows[5].top, 100);
}

TEST(VisibleRows, StopAfterTheLastRowOfTheText) {
    LayoutFixture f("a\n\nb", false);
    // The empty middle line still takes a row, with an empty range; without it the caret could not
    // be shown there. No rows are made up to fill the space below the text.
    const std::vector<VisualRow> rows = lay_out_visible_rows(f.view, f.frame());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].range, (RowRange{text::CharDelta(0), text::CharDelta(0)}));
    EXPECT_TRUE(rows[2].last_of_line);
}

TEST(TextLayout, PositionsFarAlongALongLineStayExact) {
    // 200000 characters of 1000 points: beyond 2^27 a float sum of the widths drifts.
    LayoutFixture f(std::string(200000, 'x') + "\t", false);
    f.metrics.advance_width = 1000;
    TextLayout& layout = f.frame();
    // The tab begins at 2e8, a multiple of its 4000-point stop, so it must be exactly 4000 wide;
    // any drift before it would show in that width too. In the last check, 400 is less than half a
    // character, so the column stays 150000.
    const RowRange row{text::CharDelta(0), text::CharDelta(200001)};
    EXPECT_EQ(layout.x_in_row(text::LineIndex(0), row, text::CharDelta(200000)), 2e8f);
    EXPECT_EQ(layout.x_in_row(text::LineIndex(0), row, text::CharDelta(200001)), 2e8f + 4000);
    EXPECT_EQ(layout.column_at_x(text::LineIndex(0), row, 1.5e8f + 400), text::CharDelta(150000));
}

// Words, blanks and tabs of random lengths, some lines longer than a row, some empty.
std::string random_text(std::mt19937& random, int lines) {
    // "é" is two bytes but one character, so mixing up byte and character positions shows. The
    // piece of 13 letters is wider than a row and forces a break without a blank.
    const std::string pieces[] = {"a", "bb", "cccc", "ddddddddddddd", " ", "  ", "\t", "é"};
    std::string text;
    for (int line = 0; line < lines; ++line) {
        const int count = std::uniform_int_distribution(0, 40)(random);
        for (int i = 0; i < count; ++i) {
            text += pieces[std::uniform_int_distribution<std::size_t>(0, 7)(random)];
        }
        if (line + 1 < lines) {
            text += '\n';
        }
    }
    return text;
}

TEST(Rewrap, AfterEditsTheRowsAreThoseOfAFreshBreak) {
    std::mt19937 random(7);
    const std::string insertions[] = {"x", " ", "\t", "abcdefghijklmno", "  q ", "\n", ""};
    LayoutFixture f(random_text(random, 6));
    for (int step = 0; step < 400; ++step) {
        // Every line is laid out before each edit, so the comparison afterwards meets rows that
        // were already known and had to be adapted, not rows broken for the first time.
        TextLayout& layout = f.frame();
        for (std::uint64_t line = 0; line <= layout.last_line().value; ++line) {
            rows_of(layout, line);
        }
        const auto size = f.document.text().char_count().value;
        const auto start = std::uniform_int_distribution<std::uint64_t>(0, size)(random);
        // The removed length is cut to what is left after start, which may be the very end of the
        // text. Removing a newline joins lines and inserting one splits them, so cached lines also
        // have to change their numbers.
        const auto removed = std::min<std::uint64_t>(
            size - start, std::uniform_int_distribution<std::uint64_t>(0, 3)(random));
        const auto& inserted = insertions[std::uniform_int_distribution<std::size_t>(0, 6)(random)];
        f.document.replace(text::CharIndex(start), text::CharIndex(start + removed), inserted,
                           doc::EditKind::Other);

        LayoutFixture fresh(f.document.text().to_string());
        TextLayout& fresh_layout = fresh.frame();
        for (std::uint64_t line = 0; line <= layout.last_line().value; ++line) {
            ASSERT_EQ(rows_of(layout, line), rows_of(fresh_layout, line))
                << "step " << step << " line " << line;
        }
    }
}

TEST(Rewrap, AnEditInsideALineKeepsTheOtherLinesRows) {
    LayoutFixture f("abcdefghijklmnopqrstu\nabc def ghi jkl\nxyz");
    TextLayout& layout = f.frame();
    rows_of(layout, 0);
    rows_of(layout, 2);
    f.document.replace(text::CharIndex(25), text::CharIndex(25), "Q", doc::EditKind::Typing);
    TextLayout& next = f.frame();
    EXPECT_EQ(rows_of(next, 1), row_list({{0, 9}, {9, 16}}));
    EXPECT_NE(f.state.wrap.find(text::LineIndex(0)), nullptr);
    EXPECT_NE(f.state.wrap.find(text::LineIndex(2)), nullptr);
}

TEST(Rewrap, ALongLineIsBrokenAgainOnlyNearTheEdit) {
    std::string line;
    for (int i = 0; i < 2000; ++i) {
        line += "abcd efg\t";
    }
    LayoutFixture f(line);
    const auto before = rows_of(f.frame(), 0);
    // The rows repeat every 9 characters, starting at each "efg", so old rows start at 8996, 9005
    // and 9014. Two tabs in place of "abc" give starts at 8996, 9001, 9007 and 9013; the last is
    // the old 9014 moved by one, and from there the old rows fit again.
    f.document.replace(text::CharIndex(9000), text::CharIndex(9003), "\t\t", doc::EditKind::Other);
    const auto after = rows_of(f.frame(), 0);
    LayoutFixture fresh(f.document.text().to_string());
    EXPECT_EQ(after, rows_of(fresh.frame(), 0));
    // Guards against an edit that happens to leave the rows alone, which would make the comparison
    // above prove nothing.
    EXPECT_NE(before, after);
}

// The last piece is cut at a byte count, so only ASCII pieces are sure to stay whole.
std::string repeated(std::string_view piece, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        text += piece;
    }
    text.resize(length);
    return text;
}

// What a frame of the editor asks of the layout before it paints.
std::vector<VisualRow> lay_out_view(LayoutFixture& f) {
    // The order matters: an edit can leave the top past the text, so it is clamped before the
    // caret is brought into view, and only then is the top settled from which the visible rows are
    // laid out.
    TextLayout& layout = f.frame();
    clamp_top(f.view, layout);
    bring_caret_into_view(f.document, f.view, layout);
    return lay_out_visible_rows(f.view, layout);
}

// A sentence over and over never lines up with its old rows after an edit shifts it; the
// rows are then known only as far as the view (and a margin) needs, whatever the length.
TEST(Rewrap, AnEditReadsOnlyWhatTheViewNeedsWhateverTheLineLength) {
    const std::string_view sentence = "The quick brown fox jumps over the lazy dog. ";
    for (const std::size_t length : {std::size_t{200000}, std::size_t{2000000}}) {
        for (const double place : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << length << " at " << place);
            LayoutFixture f(repeated(sentence, length));
            f.document.head = f.document.anchor =
                text::CharIndex(static_cast<std::uint64_t>(static_cast<double>(length) * place));
            f.view.reveal_caret();
            // The first layout runs before any counting, so the figures below cover only the work
            // that an edit causes.
            lay_out_view(f);
            for (int key = 0; key < 5; ++key) {
                const text::CharIndex at = f.document.head;
                f.document.replace(at, at, "x", doc::EditKind::Typing);
                // chars_read() is a running total, so the cost of one frame is a difference. The
                // same limit of 40000 holds for both lengths: a fifth of the shorter line but a
                // fiftieth of the longer, so work that grows with the line fails.
                const std::uint64_t before = f.state.wrap.chars_read();
                const std::vector<VisualRow> rows = lay_out_view(f);
                EXPECT_LT(f.state.wrap.chars_read() - before, 40000u) << "key " << key;

                LayoutFixture fresh(f.document.text().to_string());
                // The fresh layout starts at the same row number, so equal ranges also show that
                // the rows above the view were counted correctly, not just that the visible ones
                // are well formed.
                fresh.view.top_line = f.view.top_line;
                fresh.view.top_row = f.view.top_row;
                const std::vector<VisualRow> expected =
                    lay_out_visible_rows(fresh.view, fresh.frame());
                ASSERT_EQ(rows.size(), expected.size());
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    ASSERT_EQ(rows[i].range, expected[i].range) << "key " << key << " row " << i;
                }
            }
        }
    }
}

// Edits while a long line is only partly broken, each followed by what a frame or the slices
// between frames ask, in periodic and in random text; now and then the whole line is compared.
TEST(Rewrap, EditsIntoAPartlyBrokenLineGiveTheRowsOfAFreshBreak) {
    std::mt19937 random(5);
    const std::string insertions[] = {"x", " ", "\t", "abcdefghijklmno", "  q ", ""};
    std::string words;
    while (words.size() < 60000) {
        words += random_text(random, 1) + " ";
    }
    for (const std::string& text : {repeated("abc de\tfghij kl ", 60000), words}) {
        LayoutFixture f(text);
        for (int step = 0; step < 120; ++step) {
            TextLayout& layout = f.frame();
            const auto size = f.document.text().char_count().value;
            const auto pick = [&](std::uint64_t most) {
                return std::uniform_int_distribution<std::uint64_t>(0, most)(random);
            };
            // One choice in four asks for nothing, so several edits can pile up before the rows
            // are wanted again.
            switch (pick(3)) {
            case 0:
                layout.row_of(text::LineIndex(0),
                              text::CharDelta(static_cast<std::int64_t>(pick(size))));
                break;
            case 1:
                layout.is_last_row(text::LineIndex(0), text::RowIndex(pick(size / 8)));
                break;
            case 2:
                layout.break_incomplete_rows(static_cast<std::int64_t>(pick(30000)));
                break;
            default:
                break;
            }
            const auto start = pick(size);
            const auto removed = std::min<std::uint64_t>(size - start, pick(3));
            f.document.replace(text::CharIndex(start), text::CharIndex(start + removed),
                               insertions[pick(5)], doc::EditKind::Other);
            // The comparison asks for all rows and so completes the line. Doing it after every
            // step would leave no partly broken line for the next edit to hit.
            if (step % 10 == 9) {
                LayoutFixture fresh(f.document.text().to_string());
                ASSERT_EQ(rows_of(f.frame(), 0), rows_of(fresh.frame(), 0)) << "step " << step;
            }
        }
    }
}

TEST(Rewrap, TheRestOfALineIsBrokenInSlicesUntilAllRowsAreKnown) {
    LayoutFixture f(repeated("The quick brown fox jumps over the lazy dog. ", 300000));
    lay_out_view(f);
    f.document.replace(text::CharIndex(0), text::CharIndex(0), "x", doc::EditKind::Typing);
    lay_out_view(f);
    int slices = 0;
    for (bool left = true; left; ++slices) {
        const std::uint64_t before = f.state.wrap.chars_read();
        // The result is true while rows remain to be broken. A slice finishes the row it is in,
        // hence the allowance of 100 characters over the 50000 asked for.
        left = f.frame().break_incomplete_rows(50000);
        EXPECT_LT(f.state.wrap.chars_read() - before, 50100u) << "a slice ends at a row's end";
    }
    EXPECT_GE(slices, 6);
    // known() can be compared with a full break only once the line is complete; before that it may
    // hold just the rows found so far.
    ASSERT_TRUE(f.state.wrap.find(text::LineIndex(0))->complete());
    LayoutFixture fresh(f.document.text().to_string());
    const auto& known = f.state.wrap.find(text::LineIndex(0))->known();
    EXPECT_EQ(std::vector<RowRange>(known.begin(), known.end()), rows_of(fresh.frame(), 0));
}

// The x offset of every column of a line, walked from the line's start.
std::vector<float> offsets_from_start(TextLayout& layout, const std::u32string& line) {
    // There is one entry more than there are characters, the last being the line's end. The sum is
    // kept in double and narrowed per entry, so rounding does not build up along the line.
    std::vector<float> xs{0};
    double x = 0;
    for (const char32_t c : line) {
        x += layout.char_width(c, x);
        xs.push_back(static_cast<float>(x));
    }
    return xs;
}

std::u32string decoded(const std::string& text) {
    std::u32string out;
    for (std::string_view rest = text; !rest.empty();) {
        const auto d = text::utf8::decode(rest);
        out += d.scalar;
        rest.remove_prefix(d.length);
    }
    return out;
}

void check_checkpoints(const std::string& line, float advance, std::mt19937& random) {
    // The measured line comes after "head", so its start is not 0 and a mix-up of column and
    // document index gives wrong results.
    LayoutFixture f("head\n" + line, false);
    f.metrics.wide = {U'\u4e00'};
    f.metrics.advance_width = advance;
    for (int step = 0; step < 6; ++step) {
        TextLayout& layout = f.frame();
        const text::LineIndex l(1);
        const std::u32string chars = decoded(f.document.text().slice(
            layout.line_start(l), layout.line_start(l) + layout.line_length(l)));
        const std::vector<float> xs = offsets_from_start(layout, chars);
        const RowRange row{text::CharDelta(0), layout.line_length(l)};
        for (int probe = 0; probe < 40; ++probe) {
            const auto column = std::uniform_int_distribution<std::size_t>(0, chars.size())(random);
            ASSERT_EQ(layout.x_in_row(l, row, text::CharDelta(static_cast<std::int64_t>(column))),
                      xs[column])
                << "step " << step << " column " << column;
            const float x = std::uniform_real_distribution<float>(0, xs.back() + 30)(random);
            std::size_t expected = 0;
            // Counts the characters whose middle is at or left of x. For a first character 10
            // wide, x 5 gives column 1 and x 4.9 gives 0. Probes up to 30 past the end must give
            // the last column.
            while (expected < chars.size() &&
                   xs[expected] + (xs[expected + 1] - xs[expected]) / 2 <= x) {
                ++expected;
            }
            ASSERT_EQ(layout.column_at_x(l, row, x),
                      text::CharDelta(static_cast<std::int64_t>(expected)))
                << "step " << step << " x " << x;
        }
        // Edits in the middle of the line, then one that moves it down a line.
        const text::CharIndex middle = layout.line_start(l) + text::CharDelta(12000 + step * 1000);
        if (step == 4) {
            f.document.replace(text::CharIndex(0), text::CharIndex(0), "\n", doc::EditKind::Other);
        } else {
            // Replaces step characters by two: step 0 only inserts, step 2 keeps the length while
            // the widths can change, and step 3 shortens the line by one. Offsets remembered for
            // the rest of the line must follow in each case.
            f.document.replace(middle, middle + text::CharDelta(step), "\t\u4e00",
                               doc::EditKind::Other);
        }
    }
}

// Lines dense with tabs and wide characters are walked in order; lines of long printable
// stretches have those blocks summed apart, which must come out exactly as the walk does,
// also with widths that are no whole number.
TEST(Checkpoints, LongLinesMeasureAsAWalkFromTheLineStart) {
    struct Case {
        int special_one_in;
        float advance;
    };
    // A tab and a wide character each come up once in special_one_in: about 3000 of each in the
    // dense line, but only three or so in the others. 9.03125 is exact in binary, 7.3 is not, so
    // the last case also shows differences in rounding.
    for (const Case& kind : {Case{10, 10.0f}, Case{9000, 9.03125f}, Case{9000, 7.3f}}) {
        SCOPED_TRACE(kind.special_one_in);
        std::mt19937 random(11);
        std::string line;
        for (int i = 0; i < 30000; ++i) {
            const int pick = std::uniform_int_distribution(0, kind.special_one_in - 1)(random);
            line += pick == 0 ? "\t" : pick == 1 ? "\u4e00" : i % 7 == 0 ? " " : "x";
        }
        check_checkpoints(line, kind.advance, random);
    }
}

} // namespace
} // namespace tovrin::editor
