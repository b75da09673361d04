/*
 * Checks the caret moves by word and the selection of the word at the caret. Texts carry their own
 * marks: "|" is the caret and "[" the other end of a selection. Each case is parsed into a
 * document, the function runs at its head, and the result is written back as marked text to
 * compare.
 */
#include "editor/words.h"
#include "marked_text.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::marked_document;
using test::marked_text;

struct WordCase {
    const char* before;
    const char* after;
};

using WordMove = text::CharIndex (*)(const text::TextBuffer&, text::CharIndex);

void expect_moves(WordMove move, std::initializer_list<WordCase> cases) {
    for (const WordCase& c : cases) {
        const doc::Document document = marked_document(c.before);
        const text::CharIndex to = move(document.text(), document.head);
        // An empty range, with both ends at the new position, is written as a lone "|".
        EXPECT_EQ(marked_text(document.text().to_string(), to, to), c.after) << c.before;
    }
}

// Punctuation forms a run of its own, and a line break is a stop: blanks before it are crossed
// without it, and from the line's end it is crossed alone.
TEST(WordRight, CrossesTheRunThenTheBlanksAfterIt) {
    expect_moves(word_right, {
                                 {"|foo  bar", "foo  |bar"},
                                 {"fo|o.bar", "foo|.bar"},
                                 {"foo|.bar", "foo.|bar"},
                                 {"foo|\nbar", "foo\n|bar"},
                                 {"a|   \nb", "a   |\nb"},
                                 {"|\xC3\xA9t\xC3\xA9_2 x", "\xC3\xA9t\xC3\xA9_2 |x"},
                                 {"ab|", "ab|"},
                             });
}

TEST(WordLeft, CrossesTheBlanksThenTheRunBeforeThem) {
    expect_moves(word_left, {
                                {"foo.bar|", "foo.|bar"},
                                {"foo.|bar", "foo|.bar"},
                                {"foo  |bar", "|foo  bar"},
                                {"foo\n|bar", "foo|\nbar"},
                                {"foo\n   |bar", "foo\n|   bar"},
                                {"  |x", "|  x"},
                                {"|x", "|x"},
                                {"x\xC2\xA0|", "|x\xC2\xA0"},
                            });
}

// Between two classes the run before the caret can be taken, as at the end of "ab". Among blanks
// the blanks themselves are selected, and an empty line gives an empty range.
TEST(WordAt, TakesTheRunOfOneClassWithinTheLine) {
    const WordCase cases[] = {
        {"a |  b", "a[   |b"},
        {"x.|.y", "x[..|y"},
        {"ab|", "[ab|"},
        {"ab|\ncd", "[ab|\ncd"},
        {"ab\n|\ncd", "ab\n|\ncd"},
        {"|\nx", "|\nx"},
        {"|", "|"},
        {"foo_b|ar baz", "[foo_bar| baz"},
    };
    for (const WordCase& c : cases) {
        const doc::Document document = marked_document(c.before);
        EXPECT_EQ(marked_text(document.text().to_string(), word_at(document.text(), document.head)),
                  c.after)
            << c.before;
    }
}

// The text has 10001 characters and its second run starts at 5001, after 5000 letters and a space.
// A result anywhere else would mean that the end of a window was taken for the end of a word.
TEST(WordRules, LongRunsAreWalkedInWindows) {
    const std::string run(5000, 'a');
    const doc::Document document(1, run + " " + run);
    EXPECT_EQ(word_left(document.text(), document.text().char_count()), text::CharIndex(5001));
    EXPECT_EQ(word_right(document.text(), text::CharIndex()), text::CharIndex(5001));
    EXPECT_EQ(word_at(document.text(), text::CharIndex(7000)),
              (text::CharRange{text::CharIndex(5001), text::CharIndex(10001)}));
}

} // namespace
} // namespace tovrin::editor
