/*
 * Checks the edits that work on whole lines: moving them up or down, and indenting or outdenting
 * them with Tab and Shift+Tab. Tables of marked texts go through expect_line_edits, which applies
 * the edit to a new document per case, so no case depends on another.
 */
#include "editor/line_blocks.h"
#include "marked_text.h"

#include <functional>
#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::marked_document;
using test::marked_text;

struct LineCase {
    const char* before;
    const char* after; // nullptr: nothing happens
};

// The comparison includes the marks, so the selection is tested along with the text. A null
// `after` demands both an unchanged document and the effect None.
void expect_line_edits(const std::function<InputEffect(doc::Document&)>& edit,
                       std::initializer_list<LineCase> cases) {
    for (const LineCase& c : cases) {
        doc::Document document = marked_document(c.before);
        const InputEffect effect = edit(document);
        EXPECT_EQ(marked_text(document), c.after ? c.after : c.before) << c.before;
        EXPECT_EQ(effect, c.after ? InputEffect::TextChanged : InputEffect::None) << c.before;
        EXPECT_TRUE(document.check_invariant());
    }
}

TEST(MoveLines, SwapsTheSelectedLinesWithTheirNeighbour) {
    const auto up = [](doc::Document& document) { return move_lines(document, LineDirection::Up); };
    const auto down = [](doc::Document& document) {
        return move_lines(document, LineDirection::Down);
    };
    // A selection whose head stands at the start of a line leaves that line out: l4 stays put in
    // the first case, and in the last one ab is the whole block and already on top.
    expect_line_edits(up, {
                              {"l1\nl[2\nl3\n|l4", "l[2\nl3\n|l1\nl4"},
                              {"ab\nc|d", "c|d\nab"},
                              {"a|b\ncd", nullptr},
                              {"[ab\n|cd", nullptr},
                          });
    // In the second case the block becomes the end of the text and loses its final break, so the
    // head lands after b.
    expect_line_edits(down, {
                                {"a|b\nc\nd", "c\na|b\nd"},
                                {"[a\nb\n|c", "c\n[a\nb|"},
                                {"a\nb|", nullptr},
                                {"|", nullptr},
                            });
}

TEST(MoveLines, IsOneUndoStepThatLaterEditsDoNotJoin) {
    doc::Document document = marked_document("ab\ncd|");
    move_lines(document, LineDirection::Up);
    document.replace(document.head, document.head, "x", doc::EditKind::Typing);
    document.undo();
    document.undo();
    EXPECT_EQ(marked_text(document), "ab\ncd|");
}

EditorStyle style_with(bool tabs_as_spaces) {
    EditorStyle style;
    style.tab_width = 4;
    style.tabs_as_spaces = tabs_as_spaces;
    return style;
}

TEST(TabKey, IndentsTheNonEmptyLinesOfASelectionOfSeveralLines) {
    const auto tab = [](bool spaces) {
        return [=](doc::Document& document) { return tab_key(document, style_with(spaces)); };
    };
    expect_line_edits(
        tab(false), {
                        {"a[b\nc\n\nd|e", "[\tab\n\tc\n\n\tde|"},
                        {"[ab\n|cd", "[\tab|\ncd"},
                        // Lines end at any break: here a line separator and a next-line character.
                        {"[a\xE2\x80\xA8\xC2\x85"
                         "b|",
                         "[\ta\xE2\x80\xA8\xC2\x85\tb|"},
                    });
    // The anchor lies after the head here, but the new selection runs forward over the whole
    // lines.
    expect_line_edits(tab(true), {{"x|y\nz[w", "[    xy\n    zw|"}});
}

TEST(ShiftTabKey, TakesOneTabOrUpToATabWidthOfSpaces) {
    const auto outdent = [](doc::Document& document) {
        return shift_tab_key(document, style_with(false));
    };
    // With a width of 4, six leading spaces become two. A leading tab is taken alone, so the
    // spaces behind it remain.
    expect_line_edits(outdent, {
                                   {"  a|b", "[ab|"},
                                   {"\t\tab|", "[\tab|"},
                                   {"      a|b", "[  ab|"},
                                   {"\t  a|b", "[  ab|"},
                                   {"[\tx\n  y\nz\n|w", "[x\ny\nz|\nw"},
                                   {"ab|", nullptr},
                                   {"[a\n  |b", "[a\nb|"},
                               });
}

} // namespace
} // namespace tovrin::editor
