#include "doc/document.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin {
namespace {

TEST(Document, StartsCleanAndEmpty) {
    const Document doc(3);
    EXPECT_EQ(doc.untitled_no, 3u);
    EXPECT_EQ(doc.text().char_count(), 0u);
    EXPECT_EQ(doc.encoding, Encoding::Utf8);
    EXPECT_EQ(doc.eol, Eol::Crlf);
    EXPECT_FALSE(doc.is_dirty());
    EXPECT_FALSE(doc.path);
    EXPECT_FALSE(doc.file_time);
    EXPECT_EQ(doc.revision(), 0u);
}

TEST(Document, EveryDocumentGetsItsOwnId) {
    const Document a;
    const Document b(0, "text");
    EXPECT_GE(a.doc_id(), 1u);
    EXPECT_EQ(b.doc_id(), a.doc_id() + 1);
}

TEST(Document, LinesAndSelection) {
    Document doc(0, "ab\n\u00E9cd\n\nend");
    EXPECT_EQ(doc.line_of(0), 0u);
    EXPECT_EQ(doc.line_of(3), 1u);
    EXPECT_EQ(doc.line_of(999), 3u);
    EXPECT_EQ(doc.line_end(0), 2u);
    EXPECT_EQ(doc.line_end(1), 6u);
    EXPECT_EQ(doc.line_end(2), 7u);
    EXPECT_EQ(doc.line_end(3), 11u);
    EXPECT_EQ(doc.line_end(50), 11u);
    EXPECT_EQ(doc.line_end(UINT64_MAX), 11u);

    doc.anchor = 6;
    doc.head = 3;
    EXPECT_EQ(doc.selected_text(), "\u00E9cd");
    doc.anchor = doc.head = 4;
    EXPECT_EQ(doc.selected_text(), "");
}

struct TitleCase {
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
    doc.path = std::filesystem::path("/");
    EXPECT_EQ(doc.title(), "/");
}

} // namespace
} // namespace tovrin
