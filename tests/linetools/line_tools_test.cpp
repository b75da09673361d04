/*
 * Checks the line tools at two levels: a function from string to string, and an edit on a document
 * that must also pick the lines, set the selection and record undo. Document states are written as
 * marked text, where | is the head and [ the anchor, so one string comparison covers text and
 * selection together. A run that would change nothing has to return false and leave the undo stack
 * alone.
 */
#include "../editor/marked_text.h"
#include "linetools/line_tools.h"

#include <gtest/gtest.h>

namespace tovrin::linetools {
namespace {

using editor::test::marked_document;
using editor::test::marked_text;

// A final LF ends the last line: it takes no part and stays at the end.
TEST(LineTools, TransformTheLinesAndKeepTheFinalLineFeed) {
    // "\n\n" holds two empty lines, the second ended by the final LF; RemoveEmpty drops both and
    // that LF stays, giving "\n". A line of nothing but white space counts as empty there, while
    // TrimTrailing empties such a line but keeps it.
    const struct {
        const char* text;
        LineTool tool;
        const char* expected;
    } cases[] = {
        {"b\nB\na\nA", LineTool::SortAscending, "A\nB\na\nb"},
        {"ab\na\n", LineTool::SortAscending, "a\nab\n"},
        {"\n", LineTool::SortAscending, "\n"},
        // By code point: U+00C4 < U+00E9 < U+FFFD < U+1F600.
        {"\U0001F600\né\n\uFFFD\nÄ\nz", LineTool::SortAscending, "z\nÄ\né\n\uFFFD\n\U0001F600"},
        {"a\nc\nb\n", LineTool::SortDescending, "c\nb\na\n"},
        {"x\ny\nx\n\n\n", LineTool::RemoveDuplicates, "x\ny\n\n"},
        {"a\nA\na \na\n", LineTool::RemoveDuplicates, "a\nA\na \n"},
        {"a\n\t\n\u00A0\u3000\f\nb\n", LineTool::RemoveEmpty, "a\nb\n"},
        {"\n\n", LineTool::RemoveEmpty, "\n"},
        {"a\n\nb", LineTool::RemoveEmpty, "a\nb"},
        {"", LineTool::RemoveEmpty, ""},
        {"a \t\n   \n  b\u00A0\u2003\nc", LineTool::TrimTrailing, "a\n\n  b\nc"},
        {" x\n", LineTool::TrimTrailing, " x\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply_line_tool(c.text, c.tool), c.expected) << c.text;
    }
}

TEST(LineTools, WorkOnTheSelectedLinesOrTheWholeTextAndSelectTheResult) {
    // A selection across lines grows to whole lines: from "e[e" to "c|c" the lines ee, d and cc
    // are sorted. One inside a single line, as in "a|a[a", counts as no selection, so the whole
    // text is sorted. The result is selected with the head at its end, even where the head came
    // first.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"e\nd\nc|\nb\na", "[a\nb\nc\nd\ne|"},
        {"e\nd\n[c\nb\na|", "e\nd\n[a\nb\nc|"},
        {"f\ne[e\nd\nc|c\nb", "f\n[cc\nd\nee|\nb"},
        {"b\na|a[a\nc", "[aaa\nb\nc|"},
        // A selection that ends at a line start (a triple click's) leaves that line out.
        {"c\n[b\na\n|0", "c\n[a\nb|\n0"},
        {"c\n|b\na\n[0", "c\n[a\nb|\n0"},
        {"b\na|\n", "[a\nb\n|"},
    };
    for (const auto& c : cases) {
        doc::Document document = marked_document(c.before);
        ASSERT_TRUE(run_line_tool(document, LineTool::SortAscending)) << c.before;
        EXPECT_EQ(marked_text(document), c.after) << c.before;
        // Undo has to bring back the caret or selection too, since the marked text is compared
        // with its marks.
        document.undo();
        EXPECT_EQ(marked_text(document), c.before) << "one undo step";
        EXPECT_FALSE(document.is_dirty());
    }
}

TEST(LineTools, MakeNoEditWhenNothingChanges) {
    // In the last case a whole-text sort would turn a, c, b into a, b, c; the false result shows
    // that only the line c was taken.
    const struct {
        const char* text;
        LineTool tool;
    } cases[] = {
        {"a\nb|", LineTool::SortAscending},
        {"|", LineTool::SortAscending},
        {"a\n[b\nb|\nb", LineTool::SortAscending},
        {"b\na|\n", LineTool::SortDescending},
        {"a\n\nb|", LineTool::RemoveDuplicates},
        {"a\n b|", LineTool::RemoveEmpty},
        {" a\n|", LineTool::TrimTrailing},
        // One line selected with its LF is that line alone.
        {"a\n[c\n|b", LineTool::SortAscending},
    };
    for (const auto& c : cases) {
        doc::Document document = marked_document(c.text);
        EXPECT_FALSE(run_line_tool(document, c.tool)) << c.text;
        EXPECT_TRUE(document.undo_stack().empty()) << c.text;
        EXPECT_EQ(marked_text(document), c.text) << "the selection stays as it was";
    }
}

} // namespace
} // namespace tovrin::linetools
