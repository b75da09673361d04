#include "doc/tab_list.h"

#include <gtest/gtest.h>
#include <vector>

namespace tovrin {
namespace {

std::vector<std::uint32_t> untitled_numbers(const TabList& list) {
    std::vector<std::uint32_t> numbers;
    for (const Tab& tab : list.tabs()) {
        numbers.push_back(tab.document.untitled_no);
    }
    return numbers;
}

Document file_document(const char* path) {
    Document doc(0, "contents");
    doc.path = std::filesystem::path(path);
    return doc;
}

Document typed_document(std::uint32_t untitled_no) {
    Document doc(untitled_no);
    doc.replace(0, 0, "typed", EditKind::Typing);
    return doc;
}

TEST(TabList, NewDocumentTakesTheSmallestFreeNumber) {
    TabList list;
    list.add_tab(typed_document(1));
    list.add_tab(typed_document(3));
    list.add_tab(file_document("/a.txt")); // a file does not hold a number
    EXPECT_EQ(list.new_document(Encoding::Utf8, std::nullopt).document.untitled_no, 2u);
    EXPECT_EQ(list.new_document(Encoding::Utf8, std::nullopt).document.untitled_no, 4u);
    EXPECT_EQ(untitled_numbers(list), (std::vector<std::uint32_t>{1, 3, 0, 2, 4}));
    EXPECT_EQ(list.current_index(), 4u);
}

TEST(TabList, NewDocumentUsesTheNewFileSettings) {
    TabList list;
    const Tab& ansi = list.new_document(Encoding::Ansi, Eol::Lf);
    EXPECT_EQ(ansi.document.encoding, Encoding::Ansi);
    EXPECT_EQ(ansi.document.eol, Eol::Lf);
    EXPECT_EQ(list.new_document(Encoding::Utf16Le, std::nullopt).document.eol, Eol::Crlf);
}

TEST(TabList, TabIdsCountUpAndAreNeverReused) {
    TabList list;
    EXPECT_EQ(list.add_tab(typed_document(1)).tab_id, 1u);
    EXPECT_EQ(list.add_tab(typed_document(2)).tab_id, 2u);
    list.close_tab(1, Encoding::Utf8, std::nullopt);
    EXPECT_EQ(list.add_tab(typed_document(0)).tab_id, 3u);
    EXPECT_EQ(list.index_of(3), 1u);
    EXPECT_FALSE(list.index_of(2));
}

TEST(TabList, OpeningIntoALoneEmptyUntitledTabReplacesIt) {
    TabList list;
    list.new_document(Encoding::Utf8, std::nullopt);
    list.add_tab(file_document("/a.txt"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.current_tab().document.title(), "a.txt");
}

TEST(TabList, ALoneTabThatIsNotAPlaceholderIsKept) {
    struct Case {
        const char* name;
        Document lone;
    };
    Document with_history(1);
    with_history.replace(0, 0, "x", EditKind::Typing);
    with_history.replace(0, 1, "", EditKind::Deleting); // empty text, but dirty
    Document with_text(1, "some text");
    Document modified(1);
    modified.mark_modified();
    std::vector<Case> cases;
    cases.push_back({"text", std::move(with_text)});
    cases.push_back({"history", std::move(with_history)});
    cases.push_back({"modified", std::move(modified)});
    cases.push_back({"file", file_document("/b.txt")});
    for (Case& c : cases) {
        TabList list;
        list.add_tab(std::move(c.lone));
        list.add_tab(file_document("/a.txt"));
        EXPECT_EQ(list.size(), 2u) << c.name;
    }

    TabList loading;
    auto [sender, receiver] = make_oneshot<LoadResult>();
    loading.add_tab(Document(0), std::move(receiver));
    loading.add_tab(file_document("/a.txt"));
    EXPECT_EQ(loading.size(), 2u) << "a loading tab";
}

TEST(TabList, RestoredTabsAreAppendedAsTheyAre) {
    TabList list;
    list.append_restored(Document(1));
    list.append_restored(file_document("/a.txt"));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.current_index(), 0u);
}

TEST(TabList, ClosingTheOnlyTabLeavesAFreshUntitledOne) {
    TabList list;
    list.add_tab(typed_document(5));
    const TabList::Closed closed = list.close_tab(0, Encoding::Utf8Bom, Eol::Cr);
    EXPECT_TRUE(closed.closed);
    EXPECT_TRUE(closed.made_fresh_tab);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.current_tab().document.untitled_no, 1u);
    EXPECT_EQ(list.current_tab().document.encoding, Encoding::Utf8Bom);
    EXPECT_EQ(list.current_index(), 0u);
}

TEST(TabList, ClosingMovesTheCurrentTabAsExpected) {
    struct Case {
        std::size_t current;
        std::size_t closed;
        std::size_t current_after;
    };
    for (const Case c : {Case{2, 0, 1}, Case{2, 2, 1}, Case{1, 1, 1}, Case{0, 0, 0}, Case{0, 2, 0},
                         Case{1, 2, 1}}) {
        TabList list;
        for (std::uint32_t i = 1; i <= 3; ++i) {
            list.add_tab(typed_document(i));
        }
        list.set_current(c.current);
        const std::uint64_t right_neighbour =
            c.closed + 1 < list.size() ? list[c.closed + 1].tab_id : 0;
        EXPECT_TRUE(list.close_tab(c.closed, Encoding::Utf8, std::nullopt).closed);
        EXPECT_EQ(list.current_index(), c.current_after)
            << "current " << c.current << ", closed " << c.closed;
        if (c.current == c.closed && right_neighbour != 0) {
            EXPECT_EQ(list.current_tab().tab_id, right_neighbour);
        }
    }
}

TEST(TabList, ClosingPastTheEndDoesNothing) {
    TabList list;
    list.add_tab(typed_document(1));
    EXPECT_FALSE(list.close_tab(1, Encoding::Utf8, std::nullopt).closed);
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
} // namespace tovrin
