/*
 * Tests block selections, which hold one range to a line, and the edits, copies, keys and mouse
 * gestures that work on them. Marked text becomes a document with a range for each marked line,
 * events go in through the input fixture, and the document is written back as marked text, so a
 * case reads as a picture before and after. Places on different lines are matched by drawn x, with
 * a tab reaching to column 4 in these cases, and not by character count. The last tests turn wrap
 * on and measure x along the whole line.
 */
#include "input_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace test;

std::string unmarked(std::string_view marked) {
    std::string text(marked);
    std::erase(text, '[');
    std::erase(text, '|');
    return text;
}

// Column texts mark each line's range as marked_text does ('[' anchor, '|' head); the last
// marked line holds the first range, as after a drag downwards.
void select_marked_lines(doc::Document& document, std::string_view marked) {
    std::vector<doc::Selection> ranges;
    text::CharIndex line_start;
    // The loop runs while from equals the size too, so that an empty last line is looked at. A
    // line without a break ends at the size, and end + 1 then stops the loop.
    for (std::size_t from = 0; from <= marked.size();) {
        const std::size_t end = std::min(marked.find('\n', from), marked.size());
        const std::string_view line = marked.substr(from, end - from);
        if (line.find('|') != std::string_view::npos) {
            // Parsed as a document of its own, the line gives positions counted from its own
            // start; line_start then moves them into the whole text.
            const doc::Document one = marked_document(line);
            ranges.push_back({line_start + (one.anchor - text::CharIndex()),
                              line_start + (one.head - text::CharIndex())});
        }
        // Counted in characters and without the marks, plus one for the line feed: after "a[bc|d"
        // the next line starts at 4 + 1 = 5.
        line_start += text::utf8::count_chars(unmarked(line)) + text::CharDelta(1);
        from = end + 1;
    }
    // At least one line must hold a '|', since back() needs a range to return.
    const doc::Selection primary = ranges.back();
    ranges.pop_back();
    document.select(primary, ranges);
}

// The fixture gets the bare text and the ranges are set afterwards. Checking the invariant here
// tells a badly written case from an edit that breaks the document.
InputFixture column_fixture(std::string_view marked) {
    InputFixture f(unmarked(marked));
    select_marked_lines(f.document, marked);
    EXPECT_TRUE(f.document.check_invariant()) << marked;
    return f;
}

// Every range of the document marked on its line.
std::string column_marked(const doc::Document& document) {
    const std::string text = document.text().to_string();
    std::vector<doc::Selection> ranges = document.extra_ranges;
    // The document keeps its first range apart from the extra ones; it is added so that all are
    // marked alike.
    ranges.push_back({document.anchor, document.head});
    std::string marked;
    text::LineIndex line;
    for (std::size_t from = 0; from <= text.size(); line += text::LineDelta(1)) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view content = std::string_view(text).substr(from, end - from);
        const text::CharIndex start = document.text().line_start(line);
        std::string shown(content);
        for (const doc::Selection& range : ranges) {
            // A range is placed by its head and drawn on that line alone, so its anchor must stand
            // on the same line. If two ranges shared a line, the later one would replace the
            // earlier in the result.
            if (document.line_of(range.head) == line) {
                shown = marked_text(content, text::CharIndex() + (range.anchor - start),
                                    text::CharIndex() + (range.head - start));
            }
        }
        marked += shown;
        if (end < text.size()) {
            marked += '\n';
        }
        from = end + 1;
    }
    return marked;
}

input::ClipboardRequest clipboard(input::ClipboardAction action) {
    return {action};
}

struct EditCase {
    const char* name;
    const char* before;
    input::InputEventData action;
    const char* after;
    // Put on the clipboard before the action runs, for the paste cases.
    const char* pasted = "";
};

// Each edit acts on every line, is one undo step, undoes to the block it started from and
// redoes to the block it left.
TEST(ColumnEdits, ActOnEveryLineAsOneUndoStep) {
    // A line that ends left of the block is padded with spaces only when something is inserted:
    // with the carets at column 3 and a line of one character, typing X adds two spaces, while
    // Backspace leaves that line alone. Over a block the padding goes up to its left edge, so a
    // block from column 2 adds one space to the same line. A paste with as many lines as there are
    // ranges gives one to each, and its final break does not count as a further line: "1\r\n2\n"
    // fills two ranges.
    const EditCase cases[] = {
        {"typing at carets", "ab|cd\nef|gh\nij|kl", input::TextInput{"X"},
         "abX|cd\nefX|gh\nijX|kl"},
        {"typing over a block", "a[bc|d\ne[fg|h", input::TextInput{"X"}, "aX|d\neX|h"},
        {"typing pads a line that ends left of the block", "abc|d\na|\nabc|d",
         input::TextInput{"X"}, "abcX|d\na  X|\nabcX|d"},
        {"typing after a tab", "\t|b\nabcd|e", input::TextInput{"X"}, "\tX|b\nabcdX|e"},
        {"backspace at carets", "ab|c\nde|f", key(input::Key::Backspace), "a|c\nd|f"},
        {"backspace leaves a line short of the block alone", "abc|\na|\nabc|",
         key(input::Key::Backspace), "ab|\na|\nab|"},
        {"backspace over a block", "a[bc|d\ne[fg|h", key(input::Key::Backspace), "a|d\ne|h"},
        {"delete at carets", "a|bc\nd|ef", key(input::Key::Delete), "a|c\nd|f"},
        {"delete by the menu's action", "a|bc\nd|ef",
         input::ActionRequest{input::EditorAction::DeleteForward}, "a|c\nd|f"},
        {"paste one line into each", "a|b\nc|d", clipboard(input::ClipboardAction::Paste),
         "aZ|b\ncZ|d", "Z"},
        {"paste line by line", "a|b\nc|d", clipboard(input::ClipboardAction::Paste), "a1|b\nc2|d",
         "1\r\n2\n"},
        {"paste pads a short line", "abc|\na|\nabc|", clipboard(input::ClipboardAction::Paste),
         "abcZ|\na  Z|\nabcZ|", "Z"},
        {"cut takes the block's text", "a[bc|d\ne[fg|h", clipboard(input::ClipboardAction::Cut),
         "a|d\ne|h"},
        // A block over a tab and past the end of a short middle line.
        {"typing over tabs and a short line", "ab[\tc|\na|\nab[cde|f", input::TextInput{"X"},
         "abX|\na X|\nabX|f"},
        {"paste line by line over tabs and a short line", "ab[\tc|\na|\nab[cde|f",
         clipboard(input::ClipboardAction::Paste), "ab1|\na 2|\nab3|f", "1\n2\n3"},
        {"backspace over tabs and a short line", "ab[\tc|\na|\nab[cde|f",
         key(input::Key::Backspace), "ab|\na|\nab|f"},
        {"delete over tabs and a short line", "ab[\tc|\na|\nab[cde|f", key(input::Key::Delete),
         "ab|\na|\nab|f"},
        {"backspace takes a tab", "ab\t|c\na|\nabcd|ef", key(input::Key::Backspace),
         "ab|c\na|\nabc|ef"},
        {"delete takes a tab", "ab|\tc\na|\nab|cdef", key(input::Key::Delete), "ab|c\na|\nab|def"},
    };
    for (const EditCase& c : cases) {
        InputFixture f = column_fixture(c.before);
        f.clipboard = c.pasted;
        EXPECT_TRUE(f.keyboard({c.action}).text_changed) << c.name;
        // The carets need not line up afterwards: Backspace at column 4 takes a tab on one line
        // and a letter on another, which leaves them at columns 2 and 3.
        EXPECT_EQ(column_marked(f.document), c.after) << c.name;
        EXPECT_TRUE(f.document.check_invariant()) << c.name;
        EXPECT_EQ(f.document.undo_stack().size(), 1u) << c.name;
        f.keyboard({input::ActionRequest{input::EditorAction::Undo}});
        // The comparison includes the marks, so undo has to bring back the ranges as well as the
        // text.
        EXPECT_EQ(column_marked(f.document), c.before) << c.name << ", undone";
        f.keyboard({input::ActionRequest{input::EditorAction::Redo}});
        EXPECT_EQ(column_marked(f.document), c.after) << c.name << ", redone";
        EXPECT_TRUE(f.document.check_invariant()) << c.name << ", redone";
    }
}

TEST(ColumnEdits, NothingToDeleteAtLineEdgesAndAPasteOfOtherLinesGoesToTheFirstRange) {
    for (const char* marked : {"|ab\n|cd", "ab|\ncd|"}) {
        InputFixture f = column_fixture(marked);
        // The first character tells the two cases apart: carets at line starts get Backspace,
        // carets at line ends get Delete.
        f.keyboard({key(marked[0] == '|' ? input::Key::Backspace : input::Key::Delete)});
        EXPECT_EQ(column_marked(f.document), marked) << "no line break is taken";
        EXPECT_TRUE(f.document.undo_stack().empty());
    }
    // Three lines cannot be dealt out to two ranges, so the whole text goes in at the first range,
    // which column_fixture puts on the lower line, and the block ends.
    InputFixture f = column_fixture("a|b\nc|d");
    f.clipboard = "1\n2\n3";
    f.keyboard({clipboard(input::ClipboardAction::Paste)});
    EXPECT_EQ(f.marked(), "ab\nc1\n2\n3|d");
    EXPECT_TRUE(f.document.extra_ranges.empty());
}

TEST(ColumnCopy, GivesTheLinesJoinedByLineFeedsAndCarets) {
    InputFixture f = column_fixture("a[bc|d\ne[f|\ng[hi|j");
    EXPECT_FALSE(f.keyboard({clipboard(input::ClipboardAction::Copy)}).text_changed);
    EXPECT_EQ(f.clipboard, "bc\nf\nhi");
    EXPECT_EQ(f.document.extra_ranges.size(), 2u) << "copying keeps the block";

    // The line copied is that of the first range, here the lower one, and a break is added
    // although the text ends without one.
    InputFixture carets = column_fixture("a|b\nc|d");
    carets.keyboard({clipboard(input::ClipboardAction::Copy)});
    EXPECT_EQ(carets.clipboard, "cd\n") << "with nothing selected, the caret's line";
}

// Escape and Left go on from the first range, on the lower line, and Escape leaves the caret at
// its head. The click puts the caret where it lands instead.
TEST(ColumnSelection, EscapeACaretKeyOrAPlainClickReturnToOneCaret) {
    InputFixture escaped = column_fixture("a[b|\nc[d|");
    escaped.keys({key(input::Key::Escape)});
    EXPECT_EQ(escaped.marked(), "ab\ncd|");

    InputFixture moved = column_fixture("a[b|\nc[d|");
    moved.keys({key(input::Key::Left)});
    EXPECT_EQ(moved.marked(), "ab\nc|d");

    InputFixture clicked = column_fixture("a[b|\nc[d|");
    clicked.pointer(
        {input::PointerPress{.position = clicked.at(0, 0), .click_count = 1, .modifiers = {}},
         input::PointerRelease{}},
        clicked.at(0, 0), false);
    EXPECT_EQ(clicked.marked(), "|ab\ncd");
    EXPECT_TRUE(clicked.document.check_invariant());
}

struct StepCase {
    const char* name;
    const char* before;
    std::vector<input::EditorAction> steps;
    const char* after;
};

// The head corner has an x of its own, which a line too short to show it does not change. Going
// down from column 3 through "a" puts a caret at that line's end and reaches column 3 again below.
// Going right from the end of "ab" moves the corner to column 3 with nothing to see, until the
// line below shows the range from 2 to 3.
TEST(ColumnSelection, AltShiftArrowsMoveTheHeadCornerByDrawnX) {
    using enum input::EditorAction;
    const StepCase cases[] = {
        {"down from a caret", "ab|cd\nabcd", {ExtendColumnDown}, "ab|cd\nab|cd"},
        {"then right", "ab|cd\nabcd", {ExtendColumnDown, ExtendColumnRight}, "ab[c|d\nab[c|d"},
        {"a tab counts by its width", "\t|bc\nabcde", {ExtendColumnDown}, "\t|bc\nabcd|e"},
        {"through a short line the x is kept",
         "abc|d\na\nabcd",
         {ExtendColumnDown, ExtendColumnDown},
         "abc|d\na|\nabc|d"},
        {"right past a line's end",
         "ab|\nabcd",
         {ExtendColumnRight, ExtendColumnDown},
         "ab|\nab[c|d"},
        {"up", "ab\nab|", {ExtendColumnUp}, "ab|\nab|"},
        {"up and back down", "ab\nab|", {ExtendColumnUp, ExtendColumnDown}, "ab\nab|"},
        {"left stops at the line start", "|ab", {ExtendColumnLeft}, "|ab"},
    };
    for (const StepCase& c : cases) {
        InputFixture f(unmarked(c.before));
        // A case starts from one caret, which marked_document can place; the steps have to build
        // the block themselves.
        f.document = marked_document(c.before);
        for (const input::EditorAction step : c.steps) {
            EXPECT_EQ(f.keyboard({input::ActionRequest{step}}).text_changed, false) << c.name;
        }
        EXPECT_EQ(column_marked(f.document), c.after) << c.name;
        EXPECT_TRUE(f.document.check_invariant()) << c.name;
    }
}

TEST(ColumnSelection, AltDragSelectsARectangleAndTypingFillsIt) {
    InputFixture f("abcd\nab\nabcd");
    const input::Point from = f.at(0, 1);
    const input::Point to = f.at(2, 3);
    // Alt comes with the press alone. The move has no modifiers, so the kind of drag is settled
    // when it starts.
    f.pointer({input::PointerPress{.position = from, .click_count = 1, .modifiers = alt},
               input::PointerMove{.position = to, .modifiers = {}}},
              to, true);
    f.pointer({input::PointerRelease{.position = to, .modifiers = {}}}, to, false);
    // The rectangle runs from column 1 to 3; the middle line has two characters, so its range
    // stops at 2.
    EXPECT_EQ(column_marked(f.document), "a[bc|d\na[b|\na[bc|d");
    EXPECT_EQ(f.document.line_of(f.document.head), text::LineIndex(2))
        << "the head's line is first";

    // Both texts arrive in one call and must still become two undo steps. The first replaces the
    // block, the second is typed at the carets left behind.
    f.keyboard({input::TextInput{"X"}, input::TextInput{"Y"}});
    EXPECT_EQ(column_marked(f.document), "aXY|d\naXY|\naXY|d");
    EXPECT_EQ(f.document.undo_stack().size(), 2u) << "one step a key";
}

// With wrap on a block keeps one range to a line, its x running along the line's rows laid end
// to end: lines of 13 characters in a view of 10 columns wrap after their tenth.
TEST(WrappedColumnSelection, ArrowsReachContinuationRows) {
    using enum input::EditorAction;
    // The caret at 11 is drawn in column 1 of its line's second row. Down has to reach 11 on the
    // next line and not that line's first row; two steps left from there give 9, back on the first
    // row, while the anchor stays at 11.
    const StepCase cases[] = {
        {"down onto a continuation row",
         "abcdefghijk|lm\nabcdefghijklm",
         {ExtendColumnDown},
         "abcdefghijk|lm\nabcdefghijk|lm"},
        {"right along it",
         "abcdefghijk|lm\nabcdefghijklm",
         {ExtendColumnDown, ExtendColumnRight},
         "abcdefghijk[l|m\nabcdefghijk[l|m"},
        {"left back over the wrap point",
         "abcdefghijk|lm\nabcdefghijklm",
         {ExtendColumnDown, ExtendColumnLeft, ExtendColumnLeft},
         "abcdefghi|jk[lm\nabcdefghi|jk[lm"},
    };
    for (const StepCase& c : cases) {
        InputFixture f(unmarked(c.before), true);
        f.document = marked_document(c.before);
        for (const input::EditorAction step : c.steps) {
            f.keyboard({input::ActionRequest{step}});
        }
        EXPECT_EQ(column_marked(f.document), c.after) << c.name;
        EXPECT_TRUE(f.document.check_invariant()) << c.name;
    }
}

TEST(WrappedColumnSelection, AltDragOverContinuationRowsSelectsAlongTheirLines) {
    // Screen rows: line 0's two, then line 1's two.
    InputFixture f("abcdefghijklm\nabcdefghijklm", true);
    // Column 1 of a continuation row is x 10 + 1 = 11, and column 2 two rows further down is x 12
    // of the next line, so the block holds one character of each line.
    const input::Point from = f.at(1, 1);
    const input::Point to = f.at(3, 2);
    f.pointer({input::PointerPress{.position = from, .click_count = 1, .modifiers = alt},
               input::PointerMove{.position = to, .modifiers = {}}},
              to, true);
    EXPECT_EQ(column_marked(f.document), "abcdefghijk[l|m\nabcdefghijk[l|m");
    f.keyboard({input::TextInput{"X"}});
    EXPECT_EQ(column_marked(f.document), "abcdefghijkX|m\nabcdefghijkX|m");

    // Past the end of a row that wraps the corner stays at that row's end.
    InputFixture short_row("abcd efghijk\nabcdefghijklmn", true);
    // The first line wraps after its space, so its first row ends at x 5 and a press at column 8
    // counts as 5. With the head at x 8, the block takes the efg drawn on the row below.
    const input::Point past = short_row.at(0, 8);
    const input::Point below = short_row.at(2, 8);
    short_row.pointer({input::PointerPress{.position = past, .click_count = 1, .modifiers = alt},
                       input::PointerMove{.position = below, .modifiers = {}}},
                      below, true);
    EXPECT_EQ(column_marked(short_row.document), "abcd [efg|hijk\nabcde[fgh|ijklmn");

    // Left of a continuation row, at that row's start.
    InputFixture left("abcdefghijklm\nabcdefghijklm", true);
    // A place left of the continuation row counts as its start, x 10, and not as the start of the
    // line; with the head at x 12 the block takes kl.
    const input::Point margin = left.at(1, -0.8f);
    const input::Point end = left.at(3, 2);
    left.pointer({input::PointerPress{.position = margin, .click_count = 1, .modifiers = alt},
                  input::PointerMove{.position = end, .modifiers = {}}},
                 end, true);
    EXPECT_EQ(column_marked(left.document), "abcdefghij[kl|m\nabcdefghij[kl|m");
}

} // namespace
} // namespace tovrin::editor
