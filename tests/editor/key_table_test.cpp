/*
 * Checks what keys and named actions do to the text, the selection, the view and the history. Most
 * cases are rows of a table: text with the selection marked in it, one event, and the marked text
 * expected after it, each run by expect_keys in a fixture of its own. Tests about something that
 * lasts from key to key, such as the kept column, the page scrolled to or the undo steps, hold on
 * to one fixture and send several frames. The outcome's two flags are checked apart from the text.
 */
#include "input_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace test;

// A key press or a named action the keymap asks for.
struct KeyCase {
    // In marked text | is the head, where the caret is, and [ the anchor, left out when both are
    // at one place. So a[bc|d was selected forwards and a|bc[d backwards.
    const char* before;
    input::InputEventData press;
    const char* after;
};

void expect_keys(std::initializer_list<KeyCase> cases, bool word_wrap = false) {
    for (const KeyCase& c : cases) {
        InputFixture f(c.before, word_wrap);
        f.keyboard({c.press});
        // The event's index tells its kind, such as key press or action, not which key it was; the
        // text before is what identifies the case.
        EXPECT_EQ(f.marked(), c.after) << c.before << " event " << c.press.index();
        EXPECT_TRUE(f.document.check_invariant());
    }
}

input::InputEventData action(input::EditorAction named) {
    return input::ActionRequest{named};
}

TEST(HorizontalKeys, MoveByCharacterOrWordAndCollapseASelection) {
    // A plain arrow on a selection goes to the end on its own side, wherever the head is.
    // Ctrl+Right starts from the head instead, so a[b|c ends at abc|. Going right by word passes
    // the spaces after it, a full stop splits foo.bar, and at a line's start Ctrl+Left stops
    // before the break.
    expect_keys({
        {"a[bc|d", key(input::Key::Left), "a|bcd"},
        {"a[bc|d", key(input::Key::Right), "abc|d"},
        {"a|bc[d", key(input::Key::Right), "abc|d"},
        {"a[bc|d", key(input::Key::Left, shift), "a[b|cd"},
        {"a[b|cd", key(input::Key::Right, shift), "a[bc|d"},
        {"|ab", key(input::Key::Left), "|ab"},
        {"ab|", key(input::Key::Right), "ab|"},
        {"|foo  bar", key(input::Key::Right, ctrl), "foo  |bar"},
        {"foo.bar|", key(input::Key::Left, ctrl_shift), "foo.|bar["},
        {"ab\n|cd", key(input::Key::Left, ctrl), "ab|\ncd"},
        {"a[b|c", key(input::Key::Right, ctrl), "abc|"},
    });
}

// A letter with its marks (e, acute, diaeresis) is one place for the caret; Backspace takes
// the last mark first.
TEST(HorizontalKeys, TreatALetterWithItsMarksAsOneCharacter) {
    // Delete differs from Backspace: forwards the letter goes together with its two marks, while
    // backwards one mark goes and the letter stays.
    expect_keys({
        {"|e\u0301\u0308x", key(input::Key::Right), "e\u0301\u0308|x"},
        {"e\u0301\u0308|x", key(input::Key::Left), "|e\u0301\u0308x"},
        {"|e\u0301x", key(input::Key::Right, shift), "[e\u0301|x"},
        {"|cafe\u0301 bar", key(input::Key::Right, ctrl), "cafe\u0301 |bar"},
        {"cafe\u0301|", key(input::Key::Left, ctrl), "|cafe\u0301"},
        {"a|e\u0301\u0308x", key(input::Key::Delete), "a|x"},
        {"e\u0301\u0308|x", key(input::Key::Backspace), "e\u0301|x"},
        {"\u2764\uFE0F|", key(input::Key::Left), "|\u2764\uFE0F"}, // a variation selector
    });
}

TEST(HomeAndEnd, SmartHomeTogglesAndCtrlGoesToTheEnds) {
    // Home goes to the first character after the indent, and from there to column 0; from column 0
    // it goes back to the indent's end. Tabs count as indent too.
    expect_keys({
        {"    a|b", key(input::Key::Home), "    |ab"},
        {"    |ab", key(input::Key::Home), "|    ab"},
        {"|    ab", key(input::Key::Home), "    |ab"},
        {"x\n\t a|b", key(input::Key::Home, shift), "x\n\t |a[b"},
        {"a|b\ncd", key(input::Key::End), "ab|\ncd"},
        {"ab\nc|d", key(input::Key::Home, ctrl), "|ab\ncd"},
        {"a|b\ncd", key(input::Key::End, ctrl_shift), "a[b\ncd|"},
    });
}

// Index 10 is shown at the start of the second row, so End on the first row has to stop at 9 or
// the caret would leave it. Home on the second row goes to 10, not to the line's start.
TEST(HomeAndEnd, StayOnTheWrappedRowOfTheCaret) {
    // Ten characters a row: "0123456789" then "abcd".
    expect_keys(
        {
            {"0123456789ab|cd", key(input::Key::Home), "0123456789|abcd"},
            {"012|3456789abcd", key(input::Key::End), "012345678|9abcd"},
            {"0123456789a|bcd", key(input::Key::End), "0123456789abcd|"},
            {"01|23456789abcd", key(input::Key::Home), "|0123456789abcd"},
        },
        true);
}

TEST(VerticalKeys, KeepTheColumnThroughAShortLineAndStopAtTheEnds) {
    InputFixture f("abcd|ef\nab\nabcdefgh");
    // The caret starts in column 4. The line ab has only two, so it waits at that line's end, and
    // the next Down returns to column 4.
    f.keys({key(input::Key::Down)});
    EXPECT_EQ(f.marked(), "abcdef\nab|\nabcdefgh");
    f.keys({key(input::Key::Down)});
    EXPECT_EQ(f.marked(), "abcdef\nab\nabcd|efgh");
    // The first Up drops back to the end of ab and the second, with Shift, selects from there to
    // column 4 of the first line, so the column outlasts a change of modifier.
    f.keys({key(input::Key::Up), key(input::Key::Up, shift)});
    EXPECT_EQ(f.marked(), "abcd|ef\nab[\nabcdefgh");
    // There is no row above, so Up goes to the start of the text and drops the selection.
    f.keys({key(input::Key::Up)});
    EXPECT_EQ(f.marked(), "|abcdef\nab\nabcdefgh");
    // Two presses reach the last line; the third has no row below and goes to the end of the text.
    f.keys({key(input::Key::Down), key(input::Key::Down), key(input::Key::Down)});
    EXPECT_EQ(f.marked(), "abcdef\nab\nabcdefgh|");
}

TEST(VerticalKeys, ARowEndThatIsAWrapPointStaysOnItsRow) {
    // The caret is in column 10. On the row abcdefghij that place is the wrap point, which would
    // show one row lower, so it lands at 9. On ab it goes to the end, and Up from column 3 of a
    // second row reaches column 3 of the first.
    expect_keys(
        {
            {"0123456789|\nabcdefghijkl", key(input::Key::Down), "0123456789\nabcdefghi|jkl"},
            {"0123456789|\nab", key(input::Key::Down), "0123456789\nab|"},
            {"0123456789abc|d", key(input::Key::Up), "012|3456789abcd"},
        },
        true);
}

// Single digits joined by breaks, with none after the last, so the text has exactly count lines,
// and line n starts at 2n.
std::string numbered_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i % 10) + (i + 1 < count ? "\n" : "");
    }
    return text;
}

TEST(PageKeys, MoveTheCaretAndTheViewByAPageLessOneRow) {
    // Five visible rows: pages of four.
    InputFixture f("|" + numbered_lines(30), false, {0, 0, 132, 112});
    f.keys({key(input::Key::PageDown)});
    EXPECT_EQ(f.document.head, f.document.text().line_start(text::LineIndex(4)));
    EXPECT_EQ(f.view.top_line, text::LineIndex(4));
    // A page down and a page up in one frame must cancel out, for the view as well as the caret.
    f.keys({key(input::Key::PageDown, shift), key(input::Key::PageUp, shift)});
    EXPECT_EQ(f.document.head, f.document.text().line_start(text::LineIndex(4)));
    EXPECT_EQ(f.view.top_line, text::LineIndex(4));
    f.keys({key(input::Key::PageUp), key(input::Key::PageUp)});
    EXPECT_EQ(f.document.head, text::CharIndex());
    EXPECT_EQ(f.view.top_line, text::LineIndex());

    // One visible row still moves by one.
    InputFixture one_row("|" + numbered_lines(30), false, {0, 0, 132, 40});
    // An area 40 high leaves 28 for the rows, where one of 20 fits. A page less one row would then
    // be nothing and the key would do no more than stand still.
    one_row.keys({key(input::Key::PageDown)});
    EXPECT_EQ(one_row.document.head, one_row.document.text().line_start(text::LineIndex(1)));
}

TEST(MovementKeys, ForgetTheColumnUnlessVerticalCloseTheHistoryAndShowTheCaret) {
    InputFixture f("ab\nabc|d");
    f.keys({key(input::Key::Up)});
    ASSERT_TRUE(f.view.preferred_x(f.document).has_value());
    // Reading the request also clears it, so this throws away the one left by Up. What is found
    // after the next key is then that key's own.
    f.view.take_reveal_request(f.document);
    const InputOutcome outcome = f.keys({key(input::Key::Left)});
    EXPECT_FALSE(f.view.preferred_x(f.document).has_value());
    EXPECT_TRUE(f.view.take_reveal_request(f.document));
    EXPECT_TRUE(outcome.caret_activity);
    EXPECT_FALSE(outcome.text_changed);

    // The caret ends where it started, but the two moves part the typing, so x and y are two steps
    // to undo.
    f.keyboard({input::TextInput{"x"}, key(input::Key::Right), key(input::Key::Left),
                input::TextInput{"y"}});
    EXPECT_EQ(f.document.undo_stack().size(), 2u);
}

TEST(CtrlUpAndDown, ScrollTheViewAndNothingElse) {
    InputFixture f("0\n1\n2|\n3");
    f.keys({key(input::Key::Up)});
    f.view.take_reveal_request(f.document);
    const std::optional<text::Points> preferred_x = f.view.preferred_x(f.document);
    // Each of the two keys scrolls one line, with or without Alt, so the top goes from 0 to 2. The
    // caret may be left above the view.
    const InputOutcome outcome =
        f.keys({key(input::Key::Down, ctrl), key(input::Key::Down, {.ctrl = true, .alt = true})});
    EXPECT_EQ(f.view.top_line, text::LineIndex(2));
    EXPECT_EQ(f.marked(), "0\n1|\n2\n3");
    EXPECT_EQ(f.view.preferred_x(f.document), preferred_x);
    EXPECT_FALSE(f.view.take_reveal_request(f.document));
    EXPECT_FALSE(outcome.caret_activity);
    f.keys({key(input::Key::Up, ctrl), key(input::Key::Up, ctrl), key(input::Key::Up, ctrl)});
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));
}

// The chords of named actions act through the keymap only: the editor has no second way.
TEST(KeysThatDoNothing, SpaceInsertUnboundLettersAndTheChordsOfNamedActions) {
    for (const input::KeyPress press :
         {key(input::Key::Space), key(input::Key::Insert), key(input::Key::Q, ctrl),
          key(input::Key::A), key(input::Key::Insert, shift), key(input::Key::A, ctrl),
          key(input::Key::Z, ctrl), key(input::Key::D, ctrl)}) {
        // A new fixture for each key, with a selection in it, so that a key which typed, deleted
        // or collapsed anything would show in the marked text.
        InputFixture f("a[b|c");
        const InputOutcome outcome = f.keys({press});
        EXPECT_EQ(f.marked(), "a[b|c");
        EXPECT_FALSE(outcome.text_changed || outcome.caret_activity);
    }
}

TEST(SelectionKeys, EscapeCollapsesOntoTheHeadAndSelectAllTakesEverything) {
    // Escape keeps the head, at whichever end it is, while the arrow keys go to a side. Select all
    // puts the head at the end of the text.
    expect_keys({
        {"a|bc[d", key(input::Key::Escape), "a|bcd"},
        {"a[bc|d", key(input::Key::Escape, shift), "abc|d"},
        {"ab\nc|d", action(input::EditorAction::SelectAll), "[ab\ncd|"},
    });
    InputFixture f("a|b");
    EXPECT_FALSE(
        f.keyboard({action(input::EditorAction::SelectAll), key(input::Key::Escape)}).text_changed);
}

TEST(HistoryActions, UndoAndRedoInTheOrderOfTheTyping) {
    InputFixture f("|");
    // The events of one frame are handled in order, so the undo already sees the c typed before
    // it. Typing ab, Enter and typing c are three steps, and the redos below bring them back one
    // by one.
    f.keyboard({input::TextInput{"ab"}, key(input::Key::Enter), input::TextInput{"c"},
                action(input::EditorAction::Undo)});
    EXPECT_EQ(f.marked(), "ab\n|");
    f.keyboard({action(input::EditorAction::Undo), action(input::EditorAction::Undo)});
    EXPECT_EQ(f.marked(), "|");
    EXPECT_TRUE(f.keyboard({action(input::EditorAction::Redo)}).text_changed);
    EXPECT_EQ(f.marked(), "ab|");
    f.keyboard({action(input::EditorAction::Redo), action(input::EditorAction::Redo)});
    EXPECT_EQ(f.marked(), "ab\nc|");
}

TEST(EditingKeys, ReachTheirActionsWithTheirModifiers) {
    InputFixture spaces("      |");
    spaces.style.tabs_as_spaces = true;
    // With stops every four columns, a tab at column 6 adds two spaces to reach 8. Backspace then
    // takes four at once, back to the stop at 4, and Shift+Tab removes the other four.
    spaces.keys({key(input::Key::Tab)});
    EXPECT_EQ(spaces.marked(), "        |");
    spaces.keys({key(input::Key::Backspace)});
    EXPECT_EQ(spaces.marked(), "    |");
    spaces.keys({key(input::Key::Tab, shift)});
    EXPECT_EQ(spaces.marked(), "|");

    // Duplicate copies the line when nothing is selected, and otherwise the selected text, leaving
    // the copy selected. In the last case the selection ends at the start of b, so that line is
    // not indented and the head moves back to the end of the first.
    expect_keys({
        {"foo ba|r", key(input::Key::Backspace, ctrl), "foo |r"},
        {"f|oo bar", key(input::Key::Delete, ctrl), "f|bar"},
        {"a|bc", key(input::Key::Delete), "a|c"},
        {"  a|b", key(input::Key::Enter, shift), "  a\n  |b"},
        {"a|b\ncd", action(input::EditorAction::MoveLinesDown), "cd\na|b"},
        {"ab\nc|d", action(input::EditorAction::MoveLinesUp), "c|d\nab"},
        {"a|b", action(input::EditorAction::Duplicate), "ab\na|b"},
        {"a[b|c", action(input::EditorAction::Duplicate), "ab[b|c"},
        {"a[b|c", action(input::EditorAction::DeleteForward), "a|c"},
        {"[a\n|b", key(input::Key::Tab), "[\ta|\nb"},
    });
}

// Looks at the reported flags, not the text; name is used for the failure message.
struct EffectCase {
    const char* name;
    const char* before;
    input::InputEventData press;
    bool text_changed;
};

TEST(EditingKeys, CountAsTextChangesWhenTheyEditAndAtTheTextEnds) {
    // The flag does not mean the text differs. Backspace at 0, Delete at the end and an undo with
    // no history report a change and leave the text as it was, while an outdent or a line move
    // with nothing to do reports none.
    const EffectCase cases[] = {
        {"Backspace at 0", "|ab", key(input::Key::Backspace), true},
        {"Delete at the end", "ab|", key(input::Key::Delete), true},
        {"Enter", "|", key(input::Key::Enter), true},
        {"Shift+Tab with nothing to outdent", "a|b", key(input::Key::Tab, shift), false},
        {"lines up on the first line", "a|b", action(input::EditorAction::MoveLinesUp), false},
        {"undo with no history", "a|b", action(input::EditorAction::Undo), true},
        {"duplicate", "a|b", action(input::EditorAction::Duplicate), true},
    };
    for (const EffectCase& c : cases) {
        InputFixture f(c.before);
        const InputOutcome outcome = f.keyboard({c.press});
        EXPECT_EQ(outcome.text_changed, c.text_changed) << c.name;
        // One expected value serves both flags: in these cases the caret counts as active exactly
        // when the text counts as changed.
        EXPECT_EQ(outcome.caret_activity, c.text_changed) << c.name;
    }
}

} // namespace
} // namespace tovrin::editor
