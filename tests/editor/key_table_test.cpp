#include "input_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace test;

// A key press or a named action the keymap asks for.
struct KeyCase {
    const char* before;
    InputEventData press;
    const char* after;
};

void expect_keys(std::initializer_list<KeyCase> cases, bool word_wrap = false) {
    for (const KeyCase& c : cases) {
        InputFixture f(c.before, word_wrap);
        f.keyboard({c.press});
        EXPECT_EQ(f.marked(), c.after) << c.before << " event " << c.press.index();
        EXPECT_TRUE(f.document.check_invariant());
    }
}

InputEventData action(EditorAction named) {
    return ActionRequest{named};
}

TEST(HorizontalKeys, MoveByCharacterOrWordAndCollapseASelection) {
    expect_keys({
        {"a[bc|d", key(Key::Left), "a|bcd"},
        {"a[bc|d", key(Key::Right), "abc|d"},
        {"a|bc[d", key(Key::Right), "abc|d"},
        {"a[bc|d", key(Key::Left, shift), "a[b|cd"},
        {"a[b|cd", key(Key::Right, shift), "a[bc|d"},
        {"|ab", key(Key::Left), "|ab"},
        {"ab|", key(Key::Right), "ab|"},
        {"|foo  bar", key(Key::Right, ctrl), "foo  |bar"},
        {"foo.bar|", key(Key::Left, ctrl_shift), "foo.|bar["},
        {"ab\n|cd", key(Key::Left, ctrl), "ab|\ncd"},
        {"a[b|c", key(Key::Right, ctrl), "abc|"},
    });
}

// A letter with its marks (e, acute, diaeresis) is one place for the caret; Backspace takes
// the last mark first.
TEST(HorizontalKeys, TreatALetterWithItsMarksAsOneCharacter) {
    expect_keys({
        {"|e\u0301\u0308x", key(Key::Right), "e\u0301\u0308|x"},
        {"e\u0301\u0308|x", key(Key::Left), "|e\u0301\u0308x"},
        {"|e\u0301x", key(Key::Right, shift), "[e\u0301|x"},
        {"|cafe\u0301 bar", key(Key::Right, ctrl), "cafe\u0301 |bar"},
        {"cafe\u0301|", key(Key::Left, ctrl), "|cafe\u0301"},
        {"a|e\u0301\u0308x", key(Key::Delete), "a|x"},
        {"e\u0301\u0308|x", key(Key::Backspace), "e\u0301|x"},
        {"\u2764\uFE0F|", key(Key::Left), "|\u2764\uFE0F"}, // a variation selector
    });
}

TEST(HomeAndEnd, SmartHomeTogglesAndCtrlGoesToTheEnds) {
    expect_keys({
        {"    a|b", key(Key::Home), "    |ab"},
        {"    |ab", key(Key::Home), "|    ab"},
        {"|    ab", key(Key::Home), "    |ab"},
        {"x\n\t a|b", key(Key::Home, shift), "x\n\t |a[b"},
        {"a|b\ncd", key(Key::End), "ab|\ncd"},
        {"ab\nc|d", key(Key::Home, ctrl), "|ab\ncd"},
        {"a|b\ncd", key(Key::End, ctrl_shift), "a[b\ncd|"},
    });
}

TEST(HomeAndEnd, StayOnTheWrappedRowOfTheCaret) {
    // Ten characters a row: "0123456789" then "abcd".
    expect_keys(
        {
            {"0123456789ab|cd", key(Key::Home), "0123456789|abcd"},
            {"012|3456789abcd", key(Key::End), "012345678|9abcd"},
            {"0123456789a|bcd", key(Key::End), "0123456789abcd|"},
            {"01|23456789abcd", key(Key::Home), "|0123456789abcd"},
        },
        true);
}

TEST(VerticalKeys, KeepTheColumnThroughAShortLineAndStopAtTheEnds) {
    InputFixture f("abcd|ef\nab\nabcdefgh");
    f.keys({key(Key::Down)});
    EXPECT_EQ(f.marked(), "abcdef\nab|\nabcdefgh");
    f.keys({key(Key::Down)});
    EXPECT_EQ(f.marked(), "abcdef\nab\nabcd|efgh");
    f.keys({key(Key::Up), key(Key::Up, shift)});
    EXPECT_EQ(f.marked(), "abcd|ef\nab[\nabcdefgh");
    f.keys({key(Key::Up)});
    EXPECT_EQ(f.marked(), "|abcdef\nab\nabcdefgh");
    f.keys({key(Key::Down), key(Key::Down), key(Key::Down)});
    EXPECT_EQ(f.marked(), "abcdef\nab\nabcdefgh|");
}

TEST(VerticalKeys, ARowEndThatIsAWrapPointStaysOnItsRow) {
    expect_keys(
        {
            {"0123456789|\nabcdefghijkl", key(Key::Down), "0123456789\nabcdefghi|jkl"},
            {"0123456789|\nab", key(Key::Down), "0123456789\nab|"},
            {"0123456789abc|d", key(Key::Up), "012|3456789abcd"},
        },
        true);
}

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
    f.keys({key(Key::PageDown)});
    EXPECT_EQ(f.document.head, f.document.text().line_start(LineIndex(4)));
    EXPECT_EQ(f.view.top_line, LineIndex(4));
    f.keys({key(Key::PageDown, shift), key(Key::PageUp, shift)});
    EXPECT_EQ(f.document.head, f.document.text().line_start(LineIndex(4)));
    EXPECT_EQ(f.view.top_line, LineIndex(4));
    f.keys({key(Key::PageUp), key(Key::PageUp)});
    EXPECT_EQ(f.document.head, CharIndex());
    EXPECT_EQ(f.view.top_line, LineIndex());

    // One visible row still moves by one.
    InputFixture one_row("|" + numbered_lines(30), false, {0, 0, 132, 40});
    one_row.keys({key(Key::PageDown)});
    EXPECT_EQ(one_row.document.head, one_row.document.text().line_start(LineIndex(1)));
}

TEST(MovementKeys, ForgetTheColumnUnlessVerticalCloseTheHistoryAndShowTheCaret) {
    InputFixture f("ab\nabc|d");
    f.keys({key(Key::Up)});
    ASSERT_TRUE(f.view.preferred_x(f.document).has_value());
    f.view.take_reveal_request(f.document);
    const InputOutcome outcome = f.keys({key(Key::Left)});
    EXPECT_FALSE(f.view.preferred_x(f.document).has_value());
    EXPECT_TRUE(f.view.take_reveal_request(f.document));
    EXPECT_TRUE(outcome.caret_activity);
    EXPECT_FALSE(outcome.text_changed);

    f.keyboard({TextInput{"x"}, key(Key::Right), key(Key::Left), TextInput{"y"}});
    EXPECT_EQ(f.document.undo_stack().size(), 2u);
}

TEST(CtrlUpAndDown, ScrollTheViewAndNothingElse) {
    InputFixture f("0\n1\n2|\n3");
    f.keys({key(Key::Up)});
    f.view.take_reveal_request(f.document);
    const std::optional<Points> preferred_x = f.view.preferred_x(f.document);
    const InputOutcome outcome =
        f.keys({key(Key::Down, ctrl), key(Key::Down, {.ctrl = true, .alt = true})});
    EXPECT_EQ(f.view.top_line, LineIndex(2));
    EXPECT_EQ(f.marked(), "0\n1|\n2\n3");
    EXPECT_EQ(f.view.preferred_x(f.document), preferred_x);
    EXPECT_FALSE(f.view.take_reveal_request(f.document));
    EXPECT_FALSE(outcome.caret_activity);
    f.keys({key(Key::Up, ctrl), key(Key::Up, ctrl), key(Key::Up, ctrl)});
    EXPECT_EQ(f.view.top_line, LineIndex(0));
}

// The chords of named actions act through the keymap only: the editor has no second way.
TEST(KeysThatDoNothing, SpaceInsertUnboundLettersAndTheChordsOfNamedActions) {
    for (const KeyPress press :
         {key(Key::Space), key(Key::Insert), key(Key::Q, ctrl), key(Key::A),
          key(Key::Insert, shift), key(Key::A, ctrl), key(Key::Z, ctrl), key(Key::D, ctrl)}) {
        InputFixture f("a[b|c");
        const InputOutcome outcome = f.keys({press});
        EXPECT_EQ(f.marked(), "a[b|c");
        EXPECT_FALSE(outcome.text_changed || outcome.caret_activity);
    }
}

TEST(SelectionKeys, EscapeCollapsesOntoTheHeadAndSelectAllTakesEverything) {
    expect_keys({
        {"a|bc[d", key(Key::Escape), "a|bcd"},
        {"a[bc|d", key(Key::Escape, shift), "abc|d"},
        {"ab\nc|d", action(EditorAction::SelectAll), "[ab\ncd|"},
    });
    InputFixture f("a|b");
    EXPECT_FALSE(f.keyboard({action(EditorAction::SelectAll), key(Key::Escape)}).text_changed);
}

TEST(HistoryActions, UndoAndRedoInTheOrderOfTheTyping) {
    InputFixture f("|");
    f.keyboard({TextInput{"ab"}, key(Key::Enter), TextInput{"c"}, action(EditorAction::Undo)});
    EXPECT_EQ(f.marked(), "ab\n|");
    f.keyboard({action(EditorAction::Undo), action(EditorAction::Undo)});
    EXPECT_EQ(f.marked(), "|");
    EXPECT_TRUE(f.keyboard({action(EditorAction::Redo)}).text_changed);
    EXPECT_EQ(f.marked(), "ab|");
    f.keyboard({action(EditorAction::Redo), action(EditorAction::Redo)});
    EXPECT_EQ(f.marked(), "ab\nc|");
}

TEST(EditingKeys, ReachTheirActionsWithTheirModifiers) {
    InputFixture spaces("      |");
    spaces.style.tabs_as_spaces = true;
    spaces.keys({key(Key::Tab)});
    EXPECT_EQ(spaces.marked(), "        |");
    spaces.keys({key(Key::Backspace)});
    EXPECT_EQ(spaces.marked(), "    |");
    spaces.keys({key(Key::Tab, shift)});
    EXPECT_EQ(spaces.marked(), "|");

    expect_keys({
        {"foo ba|r", key(Key::Backspace, ctrl), "foo |r"},
        {"f|oo bar", key(Key::Delete, ctrl), "f|bar"},
        {"a|bc", key(Key::Delete), "a|c"},
        {"  a|b", key(Key::Enter, shift), "  a\n  |b"},
        {"a|b\ncd", action(EditorAction::MoveLinesDown), "cd\na|b"},
        {"ab\nc|d", action(EditorAction::MoveLinesUp), "c|d\nab"},
        {"a|b", action(EditorAction::Duplicate), "ab\na|b"},
        {"a[b|c", action(EditorAction::Duplicate), "ab[b|c"},
        {"a[b|c", action(EditorAction::DeleteForward), "a|c"},
        {"[a\n|b", key(Key::Tab), "[\ta|\nb"},
    });
}

struct EffectCase {
    const char* name;
    const char* before;
    InputEventData press;
    bool text_changed;
};

TEST(EditingKeys, CountAsTextChangesWhenTheyEditAndAtTheTextEnds) {
    const EffectCase cases[] = {
        {"Backspace at 0", "|ab", key(Key::Backspace), true},
        {"Delete at the end", "ab|", key(Key::Delete), true},
        {"Enter", "|", key(Key::Enter), true},
        {"Shift+Tab with nothing to outdent", "a|b", key(Key::Tab, shift), false},
        {"lines up on the first line", "a|b", action(EditorAction::MoveLinesUp), false},
        {"undo with no history", "a|b", action(EditorAction::Undo), true},
        {"duplicate", "a|b", action(EditorAction::Duplicate), true},
    };
    for (const EffectCase& c : cases) {
        InputFixture f(c.before);
        const InputOutcome outcome = f.keyboard({c.press});
        EXPECT_EQ(outcome.text_changed, c.text_changed) << c.name;
        EXPECT_EQ(outcome.caret_activity, c.text_changed) << c.name;
    }
}

} // namespace
} // namespace tovrin::editor
