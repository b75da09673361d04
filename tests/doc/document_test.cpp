/*
 * Exercises a document's text, selection, undo history, identity and title without any window.
 * Most tests build a document from a string, change it and compare the result with literal
 * positions. Positions count characters, not bytes, so several texts hold multibyte characters
 * that would shift the numbers if the two were confused. The edits of several ranges are followed
 * through undo and redo, with check_invariant confirming that the selections still fit the text.
 */
#include "../support/print_units.h"
#include "doc/document.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tovrin::doc {
namespace {

TEST(Document, StartsCleanAndEmpty) {
    const Document doc(3);
    EXPECT_EQ(doc.untitled_no, 3u);
    EXPECT_EQ(doc.text().char_count(), text::CharIndex());
    EXPECT_EQ(doc.encoding, encoding::Encoding::Utf8);
    EXPECT_EQ(doc.eol, encoding::Eol::Crlf);
    EXPECT_FALSE(doc.is_dirty());
    EXPECT_FALSE(doc.path);
    EXPECT_FALSE(doc.file_time);
    EXPECT_TRUE(doc.check_invariant());
}

// The id keys the editor's caches, so no two documents may share one, even when workers
// build them at the same time; a document keeps its id when it moves into a tab.
TEST(Document, EveryDocumentGetsAnIdOfItsOwn) {
    constexpr int threads = 4;
    constexpr int per_thread = 200;
    // Has its full size before the workers start. Each of them appends only to its own inner list,
    // so no lock is needed.
    std::vector<std::vector<std::uint64_t>> ids(threads);
    {
        // The jthreads join when this scope ends, so every id is in place before the lists are
        // read below.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&ids, t] {
                for (int i = 0; i < per_thread; ++i) {
                    ids[static_cast<std::size_t>(t)].push_back(Document(0, "text").doc_id());
                }
            });
        }
    }
    std::set<std::uint64_t> distinct;
    for (const auto& list : ids) {
        distinct.insert(list.begin(), list.end());
    }
    EXPECT_EQ(distinct.size(), std::size_t{threads * per_thread});

    Document original(1);
    const std::uint64_t id = original.doc_id();
    const Document moved = std::move(original);
    EXPECT_EQ(moved.doc_id(), id);
}

TEST(Document, LinesAndSelection) {
    // Counted in characters, the line breaks are at 2, 6 and 7 and the text ends at 11. In bytes
    // the two-byte é would move the second line's end from 6 to 7.
    Document doc(0, "ab\n\u00E9cd\n\nend");
    struct LineOf {
        std::uint64_t pos;
        std::uint64_t line;
    };
    // A position past the end belongs to the last line.
    for (const LineOf c : {LineOf{0, 0}, LineOf{2, 0}, LineOf{3, 1}, LineOf{999, 3}}) {
        EXPECT_EQ(doc.line_of(text::CharIndex(c.pos)), text::LineIndex(c.line)) << "pos " << c.pos;
    }
    struct LineEnd {
        std::uint64_t line;
        std::uint64_t end;
    };
    for (const LineEnd c : {LineEnd{0, 2}, LineEnd{1, 6}, LineEnd{2, 7}, LineEnd{3, 11},
                            LineEnd{50, 11}, LineEnd{UINT64_MAX, 11}}) {
        EXPECT_EQ(doc.line_end(text::LineIndex(c.line)), text::CharIndex(c.end))
            << "line " << c.line;
    }

    // The anchor lies after the head, as when selecting backwards; the text still comes out in
    // document order.
    doc.anchor = text::CharIndex(6);
    doc.head = text::CharIndex(3);
    EXPECT_EQ(doc.selected_text(), "\u00E9cd");
    doc.anchor = doc.head = text::CharIndex(4);
    EXPECT_EQ(doc.selected_text(), "");
}

TEST(Document, InvariantCatchesASelectionOutsideTheTextAndACr) {
    Document doc(0, "abc");
    // The position just after the last character is a valid caret, so 3 fits a text of three
    // characters and 4 does not.
    doc.head = text::CharIndex(3);
    EXPECT_TRUE(doc.check_invariant());
    doc.anchor = text::CharIndex(4);
    EXPECT_FALSE(doc.check_invariant());
    EXPECT_FALSE(Document(0, "a\r\nb").check_invariant()) << "built past replace with a CR";
}

TEST(Document, InvariantHoldsExtraRangesToALineEachInLineOrder) {
    // Lines start at 0, 3, 6 and 9.
    Document doc(0, "ab\ncd\nef\ngh");
    // The first number is the anchor and the second the head.
    const auto at = [](std::uint64_t a, std::uint64_t h) {
        return Selection{text::CharIndex(a), text::CharIndex(h)};
    };
    struct Case {
        const char* name;
        Selection primary;
        ExtraRanges extra;
        bool fits;
    };
    const Case cases[] = {
        {"a block above and below the caret's line",
         at(4, 5),
         {at(1, 2), at(7, 8), at(10, 11)},
         true},
        {"carets at line ends", at(5, 5), {at(2, 2), at(8, 8)}, true},
        {"an extra range across a line break", at(4, 5), {at(1, 4)}, false},
        {"the first range across a line break", at(1, 4), {at(7, 8)}, false},
        {"an extra range on the first range's line", at(4, 5), {at(3, 3)}, false},
        {"extra ranges out of line order", at(4, 5), {at(7, 8), at(1, 2)}, false},
        {"two extra ranges on one line", at(4, 5), {at(6, 6), at(7, 7)}, false},
        {"an extra range past the end", at(4, 5), {at(11, 12)}, false},
    };
    for (const Case& c : cases) {
        // Select keeps the ranges as given, even those that do not fit, which is what lets
        // check_invariant be tested on them.
        doc.select(c.primary, c.extra);
        EXPECT_EQ(doc.check_invariant(), c.fits) << c.name;
    }
}

TEST(Document, ARangesEditIsOneStepThatUndoesToItsRanges) {
    Document doc(0, "ab\ncd\nef");
    const ExtraRanges block_before{{text::CharIndex(1), text::CharIndex(2)},
                                   {text::CharIndex(7), text::CharIndex(8)}};
    doc.select({text::CharIndex(4), text::CharIndex(5)}, block_before);
    // All positions refer to the text before any of the edits. Each edit swaps one character for
    // one, so nothing shifts and the carets end up at 2, 5 and 8.
    const RangeEdit edits[] = {{text::CharIndex(1), text::CharIndex(2), "X"},
                               {text::CharIndex(4), text::CharIndex(5), "X"},
                               {text::CharIndex(7), text::CharIndex(8), "X"}};
    // The second argument is the index of the edit whose caret becomes the anchor and head; the
    // other edits leave the extra ranges.
    doc.replace_ranges(edits, 1);
    EXPECT_EQ(doc.text().to_string(), "aX\ncX\neX");
    EXPECT_EQ((Selection{doc.anchor, doc.head}),
              (Selection{text::CharIndex(5), text::CharIndex(5)}));
    const ExtraRanges carets_after{{text::CharIndex(2), text::CharIndex(2)},
                                   {text::CharIndex(8), text::CharIndex(8)}};
    EXPECT_EQ(doc.extra_ranges, carets_after);
    EXPECT_TRUE(doc.check_invariant());
    ASSERT_EQ(doc.undo_stack().size(), 1u);
    EXPECT_EQ(doc.undo_stack().back().kind, EditKind::Other) << "nothing merges into it";

    doc.undo();
    EXPECT_EQ(doc.text().to_string(), "ab\ncd\nef");
    EXPECT_EQ((Selection{doc.anchor, doc.head}),
              (Selection{text::CharIndex(4), text::CharIndex(5)}));
    EXPECT_EQ(doc.extra_ranges, block_before);
    doc.redo();
    EXPECT_EQ(doc.text().to_string(), "aX\ncX\neX");
    EXPECT_EQ(doc.extra_ranges, carets_after);
    EXPECT_TRUE(doc.check_invariant());

    doc.replace(text::CharIndex(0), text::CharIndex(0), "z", EditKind::Typing);
    EXPECT_TRUE(doc.extra_ranges.empty()) << "an edit of one range leaves one caret";
    doc.undo();
    EXPECT_EQ(doc.extra_ranges.size(), 2u) << "and its undo brings the block back";
    // Ranges that do not sit on the edits' ends come back as they were too.
    Document other(0, "ab\ncd\nef");
    // The second range runs backwards from 8 to 6, so undo must restore its direction as well as
    // its ends.
    const ExtraRanges elsewhere{{text::CharIndex(0), text::CharIndex(0)},
                                {text::CharIndex(8), text::CharIndex(6)}};
    other.select({text::CharIndex(4), text::CharIndex(4)}, elsewhere);
    other.replace_ranges(edits, 1);
    EXPECT_TRUE(other.check_invariant());
    other.undo();
    EXPECT_EQ(other.text().to_string(), "ab\ncd\nef");
    EXPECT_EQ(other.extra_ranges, elsewhere);
}

TEST(Document, ARangesEditKeepsOnlyEachRangesTextsAndUndoesMultibyteTextExactly) {
    const std::string text = "aé€\nbé€c\n𝄞é€";
    Document doc(0, text);
    const RangeEdit edits[] = {{text::CharIndex(1), text::CharIndex(2), "ÿ𝄞"},
                               {text::CharIndex(5), text::CharIndex(6), ""},
                               {text::CharIndex(10), text::CharIndex(11), "ü"}};
    // The first edit makes the text one character longer and the second one shorter. The carets
    // therefore land at 1 + 2 = 3, 5 + 1 = 6 and 10 + 1 - 1 + 1 = 11, and index 2 makes the last
    // of them the head.
    doc.replace_ranges(edits, 2);
    const std::string edited = "aÿ𝄞€\nb€c\n𝄞ü€";
    EXPECT_EQ(doc.text().to_string(), edited);
    EXPECT_EQ(doc.undo_stack().back().removed, "ééé") << "the lines between are not kept";
    EXPECT_EQ(doc.undo_stack().back().inserted, "ÿ𝄞ü");
    EXPECT_TRUE(doc.check_invariant());
    const ExtraRanges carets{{text::CharIndex(3), text::CharIndex(3)},
                             {text::CharIndex(6), text::CharIndex(6)}};
    EXPECT_EQ(doc.extra_ranges, carets);
    EXPECT_EQ(doc.head, text::CharIndex(11));
    // The second round shows that undo and redo leave the step itself unchanged, so it can be
    // replayed.
    for (int round = 0; round < 2; ++round) {
        doc.undo();
        EXPECT_EQ(doc.text().to_string(), text);
        doc.redo();
        EXPECT_EQ(doc.text().to_string(), edited);
        EXPECT_EQ(doc.extra_ranges, carets);
        EXPECT_TRUE(doc.check_invariant());
    }
}

struct TitleCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    std::string text;
    std::uint32_t untitled_no;
    std::string title;
};

class UntitledTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(UntitledTitle, ComesFromTheFirstLine) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(Document(c.untitled_no, c.text).title(), c.title);
}

// Numbers 0 and 1 both give a plain "Untitled"; from 2 on the number is shown. In
// SpacesBeyondTheCut the first 40 characters are 30 spaces and 10 letters, so trimming leaves
// "abcdefghij" and the later letters are not read. NonAscii shows that the no-break space and the
// ideographic space are trimmed too, while the space inside the title stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, UntitledTitle,
    testing::Values(TitleCase{"Empty0", "", 0, "Untitled"}, TitleCase{"Empty1", "", 1, "Untitled"},
                    TitleCase{"Empty2", "", 2, "Untitled 2"},
                    TitleCase{"OnlySpaces", "     \nsecond line", 4, "Untitled 4"},
                    TitleCase{"FirstLine", "  Shopping list \nmilk", 1, "Shopping list"},
                    // 40 characters are read, the two spaces trimmed, the rest cut to 28.
                    TitleCase{"LongLine", "  " + std::string(44, 'x'), 1, std::string(28, 'x')},
                    // Trailing spaces within the first 40 characters are trimmed before the cut.
                    TitleCase{"SpacesBeyondTheCut", std::string(30, ' ') + "abcdefghijklmnop", 1,
                              "abcdefghij"},
                    TitleCase{"NonAscii", "\u00A0\u4E2D\u6587 \u00E9t\u00E9\u3000", 1,
                              "\u4E2D\u6587 \u00E9t\u00E9"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

TEST(Document, TitleWithAPathIsTheFileName) {
    Document doc(0, "first line");
    doc.path = std::filesystem::path("/some/folder/notes.txt");
    EXPECT_EQ(doc.title(), "notes.txt");
    // A root path has no file name, so the title falls back to the path itself instead of being
    // empty.
    doc.path = std::filesystem::path("/");
    EXPECT_EQ(doc.title(), "/");
}

} // namespace
} // namespace tovrin::doc
