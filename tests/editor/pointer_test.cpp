/*
 * Sends pointer presses, moves and releases through the editor frame by frame and checks where the
 * caret and selection land, how drags start, extend and end, and when the view scrolls. Besides
 * the events, a frame carries the pointer's position and whether the primary button is down at its
 * end; a drag needs both, as it can scroll without any event and ends when the button is found up.
 * The selection mode set by the click count decides whether a drag grows by characters, words or
 * lines.
 */
#include "editor/pointer_mapping.h"
#include "input_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace test;

input::PointerPress press(input::Point at, int clicks = 1, input::Modifiers modifiers = {}) {
    return {.button = input::PointerButton::Primary,
            .position = at,
            .click_count = clicks,
            .modifiers = modifiers};
}
input::PointerMove move(input::Point to) {
    return {.position = to, .modifiers = {}};
}
input::PointerRelease release(input::Point at) {
    return {.button = input::PointerButton::Primary, .position = at, .modifiers = {}};
}

// A press and its release in one frame.
std::string clicked(InputFixture& f, input::Point at, int clicks = 1,
                    input::Modifiers modifiers = {}) {
    // The button is reported up after the release, so no drag is left running and several calls
    // can follow one another on the same fixture, each starting from the selection before it.
    f.pointer({press(at, clicks, modifiers), release(at)}, at, false);
    return f.marked();
}

TEST(PointerMapping, LandsOnTheNearestBoundaryOfTheRowUnderThePointer) {
    struct Case {
        const char* name;
        int row;
        float column;
        const char* after;
    };
    // The middle of a character decides: in row 1, column 2.4 goes to the boundary at 2 and 2.6 to
    // the one at 3. Points outside the row's text are held to its start or end.
    const Case cases[] = {
        {"left half of a character: before it", 1, 2.4f, "ab\ncd|ef\ng"},
        {"right half: after it", 1, 2.6f, "ab\ncde|f\ng"},
        {"right of the row's end: its end", 0, 8, "ab|\ncdef\ng"},
        {"left of the text start: the row start", 1, -0.8f, "ab\n|cdef\ng"},
        {"below the last line: the end of the text", 3, 0, "ab\ncdef\ng|"},
    };
    for (const Case& c : cases) {
        InputFixture f("|ab\ncdef\ng");
        EXPECT_EQ(clicked(f, f.at(c.row, c.column)), c.after) << c.name;
    }
}

TEST(PointerMapping, MarksTakeNoRoomAndAClickNeverLandsBeforeThem) {
    InputFixture f("|e\u0301\u0308xy");
    // The e and its two marks share the first cell. Past the middle of that cell the caret goes
    // behind all three characters, not between the letter and its marks.
    EXPECT_EQ(clicked(f, f.at(0, 0.6f)), "e\u0301\u0308|xy");
    EXPECT_EQ(clicked(f, f.at(0, 1.6f)), "e\u0301\u0308x|y") << "the marks took no room";
    EXPECT_EQ(clicked(f, f.at(0, 0.4f)), "|e\u0301\u0308xy");
}

TEST(PointerMapping, AGutterClickLandsAtTheStartOfTheRowBesideIt) {
    InputFixture f("abc\nde|f");
    // Line numbers are switched on before any point is taken, because the gutter moves the left
    // edge of the text.
    f.style.line_numbers = true;
    const input::Point in_gutter{f.at(0, 0).x - 30, f.at(1, 0).y};
    ASSERT_GT(f.at(0, 0).x - 30, f.geometry.editor.left);
    EXPECT_EQ(clicked(f, in_gutter), "abc\n|def");
}

TEST(PointerMapping, AWrappedRowMapsFromItsOwnStart) {
    InputFixture f("|0123456789abcd", true);
    // The first row holds ten characters, so row 1 starts at index 10 and column 2.2 gives 10 + 2
    // = 12.
    EXPECT_EQ(clicked(f, f.at(1, 2.2f)), "0123456789ab|cd");
}

TEST(PointerMapping, AboveTheViewIsTheRowBeforeItAndWithoutRowsTheEnd) {
    InputFixture f("l0\nl1\nl2\nl3");
    f.view.top_line = text::LineIndex(2);
    TextLayout& layout = f.frame();
    std::vector<VisualRow> rows = lay_out_visible_rows(f.view, layout);
    const input::Point above{f.geometry.text_left + 10, f.geometry.editor.top - 3};
    EXPECT_EQ(char_at_point(layout, rows, above, 0), text::CharIndex(4));
    EXPECT_EQ(char_at_point(layout, {}, above, 0), text::CharIndex(11));

    f.view.top_line = text::LineIndex(0);
    rows = lay_out_visible_rows(f.view, f.frame());
    EXPECT_EQ(char_at_point(*f.layout, rows, above, 0), text::CharIndex());
}

TEST(ClickCounts, DoubleSelectsAWordAndTripleALineWithItsBreak) {
    InputFixture f("|a   b\ncd\nef");
    // A double click between words takes the run of spaces as its unit, here all three of them.
    EXPECT_EQ(clicked(f, f.at(0, 2.2f), 2), "a[   |b\ncd\nef");
    EXPECT_EQ(f.state.gesture.mode, SelectionMode::Word);
    EXPECT_EQ(clicked(f, f.at(1, 1), 3), "a   b\n[cd\n|ef");
    EXPECT_EQ(f.state.gesture.mode, SelectionMode::Line);
    // The last line has no break to include, so the selection stops at the end of the text.
    EXPECT_EQ(clicked(f, f.at(2, 0), 3), "a   b\ncd\n[ef|");
    EXPECT_EQ(clicked(f, f.at(1, 1)), "a   b\nc|d\nef");
    EXPECT_EQ(f.state.gesture.mode, SelectionMode::Char);
}

TEST(Press, ShiftExtendsFromTheAnchorAndADragGoesOnFromThere) {
    InputFixture f("a|bcdef");
    EXPECT_EQ(clicked(f, f.at(0, 4), 1, shift), "a[bcd|ef");
    // The shifted press first pulls the head back to 3, then the move takes it to 5. The anchor
    // stays at 1 throughout, since a shifted press does not set a new one.
    f.pointer({press(f.at(0, 3), 1, shift), move(f.at(0, 5))}, f.at(0, 5), true);
    EXPECT_EQ(f.marked(), "a[bcde|f");
}

TEST(Press, ClearsTheColumnClosesTheHistoryAndLeavesTheViewAlone) {
    InputFixture f("ab|c");
    f.keyboard({input::TextInput{"x"}});
    f.view.keep_x(f.document, text::Points(12));
    // Takes away any reveal request the typing has left, so the check after the press can see none
    // but the press's own.
    f.view.take_reveal_request(f.document);
    const InputOutcome outcome = f.pointer({press(f.at(0, 1))}, f.at(0, 1), true);
    EXPECT_TRUE(outcome.caret_activity);
    EXPECT_FALSE(outcome.text_changed);
    EXPECT_FALSE(f.view.preferred_x(f.document).has_value());
    EXPECT_FALSE(f.view.take_reveal_request(f.document));
    f.keyboard({input::TextInput{"y"}});
    // x and y are separate entries, because the press closed the history between them.
    EXPECT_EQ(f.document.undo_stack().size(), 2u);
}

TEST(Press, OnlyAPressOnTheTextCounts) {
    InputFixture f("ab|c");
    const input::Point on_scrollbar{f.at(0, 0).x + 112, f.at(0, 0).y};
    const input::Point on_band{f.at(0, 1).x, f.geometry.text_bottom + 2};
    input::PointerPress secondary = press(on_scrollbar);
    secondary.button = input::PointerButton::Secondary;
    for (const input::InputEventData& event :
         std::vector<input::InputEventData>{press(on_scrollbar), press(on_band), secondary}) {
        // The frame reports the button held at the first column, away from the caret. Had one of
        // these presses started a drag, the head could follow the pointer there and the marked
        // text would show it.
        const InputOutcome outcome = f.pointer({event}, f.at(0, 0), true);
        EXPECT_EQ(f.marked(), "ab|c");
        EXPECT_FALSE(f.state.text_drag);
        EXPECT_FALSE(outcome.caret_activity);
        EXPECT_FALSE(outcome.context_click);
    }
    // The point itself lies on the text, but with the pointer not over the editor the press is
    // ignored.
    f.pointer_over = false;
    EXPECT_EQ(clicked(f, f.at(0, 0)), "ab|c");
}

// As native fields do: outside the selection the caret moves first, inside it stays.
TEST(Press, ASecondaryPressAsksForTheMenuAndMovesTheCaretOutsideTheSelection) {
    // The edge of a selection counts as inside: in the third case column 3 is the end of the
    // selected bc, and the selection stays. In the last case column 3 is past the end of ab, so
    // the selection collapses to a caret there.
    const struct {
        const char* before;
        int column;
        const char* after;
    } cases[] = {
        {"ab|c", 0, "|abc"},
        {"[ab|c", 1, "[ab|c"},
        {"a[bc|", 3, "a[bc|"},
        {"[ab|c", 3, "abc|"},
    };
    for (const auto& c : cases) {
        InputFixture f(c.before);
        const input::Point at = f.at(0, static_cast<float>(c.column));
        input::PointerPress secondary = press(at);
        secondary.button = input::PointerButton::Secondary;
        const InputOutcome outcome = f.pointer({secondary}, at, false);
        EXPECT_EQ(f.marked(), c.after) << c.before << " at " << c.column;
        ASSERT_TRUE(outcome.context_click) << c.before;
        // The outcome reports the place that was clicked, not the caret: in the second case it is
        // 1 while the head stays at 2.
        EXPECT_EQ(outcome.context_click->at, text::CharIndex(c.column));
        EXPECT_FALSE(f.state.text_drag) << "no drag follows it";
    }
}

TEST(Drag, ExtendsByWordsFromADoubleClick) {
    InputFixture f("|foo bar baz qux");
    f.pointer({press(f.at(0, 5), 2)}, f.at(0, 5), true);
    f.pointer({move(f.at(0, 8.6f)), move(f.at(0, 9))}, f.at(0, 9), true);
    EXPECT_EQ(f.marked(), "foo [bar baz| qux");
    // Moving back past the first word turns the selection round. The anchor jumps from the start
    // of bar to its end, so the word that was double-clicked stays selected.
    f.pointer({move(f.at(0, 1))}, f.at(0, 1), true);
    EXPECT_EQ(f.marked(), "|foo bar[ baz qux");
    f.pointer({move(f.at(0, 5.5f))}, f.at(0, 5.5f), true);
    EXPECT_EQ(f.marked(), "foo [bar| baz qux");
}

TEST(Drag, ExtendsByLinesFromATripleClick) {
    InputFixture f("|l0\nl1\nl2\nl3");
    f.pointer({press(f.at(1, 1), 3)}, f.at(1, 1), true);
    f.pointer({move(f.at(2, 0))}, f.at(2, 0), true);
    EXPECT_EQ(f.marked(), "l0\n[l1\nl2\n|l3");
    // As with words, the anchor changes sides: it moves to the start of l2, which keeps l1 and its
    // break selected while the head goes to the start of l0.
    f.pointer({move(f.at(0, 2))}, f.at(0, 2), true);
    EXPECT_EQ(f.marked(), "|l0\nl1\n[l2\nl3");
    f.pointer({move(f.at(3, 1))}, f.at(3, 1), true);
    EXPECT_EQ(f.marked(), "l0\n[l1\nl2\nl3|");
}

TEST(Drag, EndsWithTheReleaseOrWhenTheButtonIsFoundUp) {
    InputFixture f("|abcdef");
    // The last move comes after the release in the same batch, so the head stays at 3 and does not
    // reach 5.
    f.pointer({press(f.at(0, 1)), move(f.at(0, 2)), move(f.at(0, 3)), release(f.at(0, 3)),
               move(f.at(0, 5))},
              f.at(0, 5), false);
    EXPECT_EQ(f.marked(), "a[bc|def");
    EXPECT_FALSE(f.state.text_drag);

    f.pointer({press(f.at(0, 1))}, f.at(0, 1), true);
    EXPECT_TRUE(f.state.text_drag);
    // A frame without events is enough to end the drag, and the pointer's new position is not
    // applied to the head.
    f.pointer({}, f.at(0, 4), false);
    EXPECT_FALSE(f.state.text_drag);
    f.pointer({move(f.at(0, 5))}, f.at(0, 5), false);
    EXPECT_EQ(f.marked(), "a|bcdef");
}

TEST(Drag, ARunningDragDoesNotFollowMovesMadeAfterAnUnseenRelease) {
    // The release happened while a dialog held the editor's input.
    InputFixture f("|abcdef");
    f.pointer({press(f.at(0, 1))}, f.at(0, 1), true);
    // The button state has to be weighed before the move. Applied first, the move would take the
    // head to 5.
    f.pointer({move(f.at(0, 5))}, f.at(0, 5), false);
    EXPECT_EQ(f.marked(), "a|bcdef");
    EXPECT_FALSE(f.state.text_drag);
}

TEST(Drag, OutsideTheTextAreaScrollsOnceAFrameAndTheHeadFollows) {
    std::string text = "|";
    for (int i = 0; i < 20; ++i) {
        text += "0123456789abcdef\n";
    }
    InputFixture f(text);
    f.pointer({press(f.at(0, 2))}, f.at(0, 2), true);

    // Five rows show, the last cut off; below them the head takes the last one.
    const input::Point below{f.at(0, 3).x, f.geometry.text_bottom + 30};
    // No event arrives, yet the held button and the pointer below the text scroll the view by one
    // line. The repaint request lets a pointer that stays still go on scrolling in the next frame.
    InputOutcome outcome = f.pointer({}, below, true);
    EXPECT_TRUE(outcome.repaint_now);
    EXPECT_TRUE(outcome.caret_activity);
    EXPECT_EQ(f.view.top_line, text::LineIndex(1));
    EXPECT_EQ(f.document.head, text::CharIndex(4 * 17 + 3));
    f.pointer({}, below, true);
    EXPECT_EQ(f.view.top_line, text::LineIndex(2));

    const input::Point above{f.at(0, 1).x, f.geometry.editor.top - 5};
    f.pointer({move(above)}, above, true);
    EXPECT_EQ(f.view.top_line, text::LineIndex(1));
    EXPECT_EQ(f.document.head, text::CharIndex(1 * 17 + 1));

    const input::Point right{f.geometry.text_right + 1, f.at(0, 0).y};
    f.pointer({}, right, true);
    f.pointer({}, right, true);
    // Two frames right of the text scroll 20 points apiece.
    EXPECT_EQ(f.view.scroll_x, text::Points(40));
    const input::Point left{f.geometry.text_left - 5, f.at(0, 0).y};
    // Less than one 20-point step remains, so the next frame stops at 0 and does not go negative.
    // The frame after it has nothing left to scroll and asks for no repaint.
    f.view.scroll_x = text::Points(15);
    f.pointer({}, left, true);
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
    outcome = f.pointer({}, left, true);
    EXPECT_FALSE(outcome.repaint_now);

    const std::uint64_t top = f.view.top_line.value;
    // Back inside the text the drag is still on, but without an event neither the view nor the
    // caret changes.
    outcome = f.pointer({}, f.at(1, 1), true);
    EXPECT_FALSE(outcome.repaint_now);
    EXPECT_FALSE(outcome.caret_activity);
    EXPECT_EQ(f.view.top_line.value, top);
    // The anchor is still where the press put it, through all the scrolling.
    EXPECT_EQ(f.document.anchor, text::CharIndex(2));
}

} // namespace
} // namespace tovrin::editor
