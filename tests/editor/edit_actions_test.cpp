/*
 * Tests the edits behind the typing keys, the duplicate commands and the bounds of the zoomed font
 * size. A table case pairs a marked text with a function that edits a document, and one helper
 * runs it and compares the text and caret left behind. What depends on several edits in a row,
 * such as how they group into undo steps, has tests of its own that keep one document throughout.
 */
#include "editor/edit_actions.h"
#include "marked_text.h"

#include <functional>
#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::marked_document;
using test::marked_text;

EditorStyle spaces_style() {
    EditorStyle style;
    style.tabs_as_spaces = true;
    style.tab_width = 4;
    return style;
}

struct EditCase {
    const char* before;
    // Takes only the document; style and word options are bound beforehand by the small lambdas in
    // each test.
    std::function<InputEffect(doc::Document&)> edit;
    const char* after;
};

void expect_edits(std::initializer_list<EditCase> cases) {
    for (const EditCase& c : cases) {
        doc::Document document = marked_document(c.before);
        // TextChanged is expected even where nothing can be deleted, as with Backspace at the
        // start of the text, so the effect does not tell whether the text differs.
        EXPECT_EQ(c.edit(document), InputEffect::TextChanged) << c.before;
        EXPECT_EQ(marked_text(document), c.after) << c.before;
        EXPECT_TRUE(document.check_invariant());
    }
}

// The scaled size is held between 4 and 200: 15 at 10 percent would be 1.5 and becomes 4, 72 at
// 500 percent would be 360 and becomes 200.
TEST(EditorFontSize, ZoomScalesTheFontWithinItsBounds) {
    EXPECT_EQ(editor_font_size(15, 100), 15);
    EXPECT_EQ(editor_font_size(15, 10), 4);
    EXPECT_EQ(editor_font_size(72, 500), 200);
    EXPECT_EQ(editor_font_size(20, 150), 30);
}

TEST(TextInput, ControlCharactersAreDropped) {
    // The d is written as \x64 because a plain d right after \x85 would be read as part of that
    // escape. U+0085 is dropped as a control character, while U+00A0 and U+2028 stay.
    EXPECT_EQ(without_controls("a\tb\x7f c\r\n\xC2\x85\x64\xC2\xA0\xE2\x80\xA8"),
              "ab cd\xC2\xA0\xE2\x80\xA8");
}

TEST(TextInput, TypingOverSeveralLinesIsOneUndoStepOfItsOwn) {
    doc::Document document = marked_document("a[b\ncd\ne|f");
    insert_typed(document, "x");
    insert_typed(document, "y");
    EXPECT_EQ(marked_text(document), "axy|f");
    document.undo();
    EXPECT_EQ(marked_text(document), "ax|f");
    document.undo();
    EXPECT_EQ(marked_text(document), "a[b\ncd\ne|f");
    EXPECT_EQ(insert_typed(document, ""), InputEffect::None);
    EXPECT_TRUE(document.check_invariant());
}

TEST(Backspace, DeletesBackToTheTabStopOverLeadingSpaces) {
    const auto back = [](const EditorStyle& style, bool by_word = false) {
        // The returned function outlives this call, so it copies style and by_word; a reference to
        // by_word would dangle.
        return [=](doc::Document& document) { return delete_backward(document, style, by_word); };
    };
    const EditorStyle spaces = spaces_style();
    // Only a run of plain spaces from the line start goes back to a stop: 8 and 6 spaces become 4,
    // and 3 become none. After a letter or a tab, or with tabs_as_spaces off, one character goes.
    expect_edits({
        {"        |", back(spaces), "    |"},
        {"      |", back(spaces), "    |"},
        {"x\n   |y", back(spaces), "x\n|y"},
        {"  a|", back(spaces), "  |"},
        {" \t |", back(spaces), " \t|"},
        {"    |", back(EditorStyle{}), "   |"},
        {"foo ba|r", back(spaces, true), "foo |r"},
        {"a[bc|d", back(spaces), "a|d"},
        {"|ab", back(spaces), "|ab"},
    });
}

TEST(Delete, DeletesForwardAndTheCaretStays) {
    const auto forward = [](bool by_word) {
        return [=](doc::Document& document) { return delete_forward(document, by_word); };
    };
    // By word, the spaces after the word go with it, but at a line's end only the break is taken.
    // A selection is deleted alone, whatever by_word says.
    expect_edits({
        {"a|bc", forward(false), "a|c"},
        {"|foo  bar", forward(true), "|bar"},
        {"a|\nb", forward(true), "a|b"},
        {"d[cb|a", forward(true), "d|a"},
        {"ab|", forward(false), "ab|"},
    });
}

TEST(Backspace, RepeatedPressesUndoAsOne) {
    doc::Document document = marked_document("abcd|");
    for (int i = 0; i < 3; ++i) {
        delete_backward(document, EditorStyle{}, false);
    }
    document.undo();
    EXPECT_EQ(marked_text(document), "abcd|");
}

TEST(Enter, CopiesTheIndentationLeftOfTheSelectionStart) {
    const auto enter = [](bool auto_indent) {
        EditorStyle style;
        style.auto_indent = auto_indent;
        return [=](doc::Document& document) { return insert_line_break(document, style); };
    };
    // Only the indentation left of the caret is copied: in "  |  ab" two spaces are added to the
    // two already right of it. A selection over several lines takes the indentation of its first
    // line.
    expect_edits({
        {"    ab|", enter(true), "    ab\n    |"},
        {"  |  ab", enter(true), "  \n  |  ab"},
        {"\t x|", enter(true), "\t x\n\t |"},
        {"  a[b\n    c|d", enter(true), "  a\n  |d"},
        {"    ab|", enter(false), "    ab\n|"},
    });
}

TEST(Tab, InsertsATabOrSpacesToTheNextStop) {
    const auto tab = [](const EditorStyle& style) {
        return [=](doc::Document& document) { return insert_tab(document, style); };
    };
    // The spaces fill up to the next multiple of 4: two from column 6, four from column 4. A
    // selection is replaced first, so "a[b|c" counts from column 1 and gets three.
    expect_edits({
        {"      |", tab(spaces_style()), "        |"},
        {"a[b|c", tab(spaces_style()), "a   |c"},
        {"x\n    |", tab(spaces_style()), "x\n        |"},
        {"ab|", tab(EditorStyle{}), "ab\t|"},
    });
}

TEST(Tab, SpacesThenBackspaceReturnToTheStopBefore) {
    doc::Document document = marked_document("      |");
    insert_tab(document, spaces_style());
    // The tab goes from 6 to 8, and Backspace goes a whole stop back to 4, not to the 6 it started
    // from.
    delete_backward(document, spaces_style(), false);
    EXPECT_EQ(marked_text(document), "    |");
}

TEST(Duplicate, CopiesTheSelectionOrTheCaretLine) {
    // The selection ends up on the second copy and runs forwards even if it ran backwards before.
    // duplicate_line copies only the line of the head, also when the selection covers several, and
    // leaves a plain caret in the lower copy.
    expect_edits({
        {"a[bc|d", duplicate, "abc[bc|d"},
        {"d|cb[a", duplicate, "dcb[cb|a"},
        {"ab|c\nx", duplicate, "abc\nab|c\nx"},
        {"x\nab|", duplicate, "x\nab\nab|"},
        {"|", duplicate, "\n|"},
        {"a[b\ncd|e\nf", duplicate_line, "ab\ncde\ncd|e\nf"},
        {"ab|c[d", duplicate_line, "abcd\nab|cd"},
    });
}

} // namespace
} // namespace tovrin::editor
