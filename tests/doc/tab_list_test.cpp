/*
 * Checks the list of open tabs: how untitled documents are numbered, when a new tab replaces an
 * empty one, which tab is current after a close, and that ids stay unique. The helpers build
 * documents in known states, and the Tabs wrapper passes each operation to a TabList and checks
 * its invariant afterwards. Tests that need a broken list reach past the wrapper to the public
 * list member.
 */
#include "doc/tab_list.h"

#include <gtest/gtest.h>
#include <vector>

namespace tovrin::doc {
namespace {

std::vector<std::uint32_t> untitled_numbers(const TabList& list) {
    std::vector<std::uint32_t> numbers;
    for (const Tab& tab : list.tabs()) {
        numbers.push_back(tab.document.untitled_no);
    }
    return numbers;
}

// Has the untitled number 0, which stands for a document that holds no number.
Document file_document(const char* path) {
    Document doc(0, "contents");
    doc.path = std::filesystem::path(path);
    return doc;
}

// Typing leaves text and an undo entry behind, so a lone tab with this document is not replaced by
// the next add.
Document typed_document(std::uint32_t untitled_no) {
    Document doc(untitled_no);
    doc.replace(text::CharIndex(), text::CharIndex(), "typed", EditKind::Typing);
    EXPECT_TRUE(doc.check_invariant());
    return doc;
}

// The tab list, checked after every step.
class Tabs {
public:
    Tab& add(Document document, std::optional<Loader> loader = std::nullopt) {
        return checked(list.add_tab(std::move(document), std::move(loader)));
    }
    Tab& add_new(encoding::Encoding encoding = encoding::Encoding::Utf8,
                 std::optional<encoding::Eol> eol = std::nullopt) {
        return checked(list.new_document(encoding, eol));
    }
    Tab& restore(Document document) { return checked(list.append_restored(std::move(document))); }
    // The encoding and line break matter only when the last tab is closed, as they go to the fresh
    // tab made in its place.
    TabList::Closed close(std::size_t index, encoding::Encoding encoding = encoding::Encoding::Utf8,
                          std::optional<encoding::Eol> eol = std::nullopt) {
        const TabList::Closed closed = list.close_tab(index, encoding, eol);
        EXPECT_TRUE(list.check_invariant());
        return closed;
    }
    void set_current(std::size_t index) {
        list.set_current(index);
        EXPECT_TRUE(list.check_invariant());
    }

    TabList list;

private:
    // Runs after the list has changed and hands the same tab on, so a caller can go on using the
    // result.
    Tab& checked(Tab& tab) {
        EXPECT_TRUE(list.check_invariant());
        return tab;
    }
};

TEST(TabList, NewDocumentTakesTheSmallestFreeNumber) {
    Tabs tabs;
    tabs.add(typed_document(1));
    tabs.add(typed_document(3));
    tabs.add(file_document("/a.txt")); // a file does not hold a number
    // 1 and 3 are taken, so the gap at 2 is filled first and the next number is 4. Each new tab
    // goes to the end and becomes current.
    EXPECT_EQ(tabs.add_new().document.untitled_no, 2u);
    EXPECT_EQ(tabs.add_new().document.untitled_no, 4u);
    EXPECT_EQ(untitled_numbers(tabs.list), (std::vector<std::uint32_t>{1, 3, 0, 2, 4}));
    EXPECT_EQ(tabs.list.current_index(), 4u);
}

TEST(TabList, NewDocumentUsesTheNewFileSettings) {
    Tabs tabs;
    const Tab& ansi = tabs.add_new(encoding::Encoding::Ansi, encoding::Eol::Lf);
    EXPECT_EQ(ansi.document.encoding, encoding::Encoding::Ansi);
    EXPECT_EQ(ansi.document.eol, encoding::Eol::Lf);
    // No choice in the settings means the system's own line break.
#ifdef _WIN32
    EXPECT_EQ(tabs.add_new(encoding::Encoding::Utf16Le).document.eol, encoding::Eol::Crlf);
#else
    EXPECT_EQ(tabs.add_new(encoding::Encoding::Utf16Le).document.eol, encoding::Eol::Lf);
#endif
}

// Dialogs and the session name tabs by id: an id that named a closed tab must never name
// another one.
TEST(TabList, TabIdsAreNeverReused) {
    Tabs tabs;
    const std::uint64_t first = tabs.add(typed_document(1)).tab_id;
    const std::uint64_t closed = tabs.add(typed_document(2)).tab_id;
    EXPECT_NE(first, closed);
    // Closes the newest tab, the case in which an id worked out from the list's size or its
    // highest id would come back.
    tabs.close(1);
    const std::uint64_t third = tabs.add(typed_document(0)).tab_id;
    EXPECT_NE(third, closed);
    EXPECT_NE(third, first);
    EXPECT_EQ(tabs.list.index_of(third), 1u);
    EXPECT_EQ(tabs.list.index_of(first), 0u);
    EXPECT_FALSE(tabs.list.index_of(closed));
    tabs.close(0);
    // This close empties the list, so the tab looked at below is the fresh one, which needs a new
    // id as well.
    tabs.close(0);
    const std::uint64_t fresh = tabs.list.current_tab().tab_id;
    EXPECT_TRUE(fresh != first && fresh != closed && fresh != third);
}

// Adding makes two tabs unless the first gives way, so a size of 1 shows the replacement.
TEST(TabList, OpeningIntoALoneEmptyUntitledTabReplacesIt) {
    Tabs tabs;
    tabs.add_new();
    tabs.add(file_document("/a.txt"));
    ASSERT_EQ(tabs.list.size(), 1u);
    EXPECT_EQ(tabs.list.current_tab().document.title(), "a.txt");
}

TEST(TabList, ALoneTabThatIsNotAPlaceholderIsKept) {
    struct Case {
        const char* name;
        Document lone;
    };
    Document with_history(1);
    with_history.replace(text::CharIndex(0), text::CharIndex(0), "x", EditKind::Typing);
    // The text is empty again, but the two entries do not merge and the document is dirty, so it
    // must not be thrown away.
    with_history.replace(text::CharIndex(0), text::CharIndex(1), "",
                         EditKind::Deleting); // empty, but dirty
    EXPECT_TRUE(with_history.check_invariant());
    Document with_text(1, "some text");
    Document modified(1);
    modified.mark_modified();
    std::vector<Case> cases;
    cases.push_back({"text", std::move(with_text)});
    cases.push_back({"history", std::move(with_history)});
    cases.push_back({"modified", std::move(modified)});
    cases.push_back({"file", file_document("/b.txt")});
    for (Case& c : cases) {
        Tabs tabs;
        tabs.add(std::move(c.lone));
        tabs.add(file_document("/a.txt"));
        EXPECT_EQ(tabs.list.size(), 2u) << c.name;
    }

    Tabs loading;
    // The sender stays in scope and sends nothing, so the tab is still loading when the second one
    // is added. Its document is empty and unmodified; only the loader protects it.
    auto [sender, receiver] = platform::make_oneshot<LoadResult>();
    loading.add(Document(0), Loader{.result = platform::Worker<LoadResult>(std::move(receiver))});
    loading.add(file_document("/a.txt"));
    EXPECT_EQ(loading.list.size(), 2u) << "a loading tab";
}

TEST(TabList, RestoredTabsAreAppendedAsTheyAre) {
    Tabs tabs;
    // An empty untitled document alone in the list is just what add would replace. Restoring keeps
    // it and leaves the current index at 0.
    tabs.restore(Document(1));
    tabs.restore(file_document("/a.txt"));
    EXPECT_EQ(tabs.list.size(), 2u);
    EXPECT_EQ(tabs.list.current_index(), 0u);
}

// Number 5 is free once its tab is gone, and so is 1; the fresh document takes the smallest.
TEST(TabList, ClosingTheOnlyTabLeavesAFreshUntitledOne) {
    Tabs tabs;
    tabs.add(typed_document(5));
    const TabList::Closed closed = tabs.close(0, encoding::Encoding::Utf8Bom, encoding::Eol::Cr);
    EXPECT_TRUE(closed.closed);
    EXPECT_TRUE(closed.made_fresh_tab);
    ASSERT_EQ(tabs.list.size(), 1u);
    EXPECT_EQ(tabs.list.current_tab().document.untitled_no, 1u);
    EXPECT_EQ(tabs.list.current_tab().document.encoding, encoding::Encoding::Utf8Bom);
    EXPECT_EQ(tabs.list.current_index(), 0u);
}

TEST(TabList, ClosingMovesTheCurrentTabAsExpected) {
    struct Case {
        std::size_t current;
        std::size_t closed;
        std::size_t current_after;
    };
    // With three tabs, closing one left of the current tab shifts the index from 2 to 1. Closing
    // the current tab hands over to its right neighbour, which slides into the same index; at the
    // right end the left one takes over. Closing a tab further right changes nothing.
    for (const Case c : {Case{2, 0, 1}, Case{2, 2, 1}, Case{1, 1, 1}, Case{0, 0, 0}, Case{0, 2, 0},
                         Case{1, 2, 1}}) {
        Tabs tabs;
        for (std::uint32_t i = 1; i <= 3; ++i) {
            tabs.add(typed_document(i));
        }
        tabs.set_current(c.current);
        // Read before the close, while the indexes still hold; 0 means there is no right
        // neighbour.
        const std::uint64_t right_neighbour =
            c.closed + 1 < tabs.list.size() ? tabs.list[c.closed + 1].tab_id : 0;
        EXPECT_TRUE(tabs.close(c.closed).closed);
        EXPECT_EQ(tabs.list.current_index(), c.current_after)
            << "current " << c.current << ", closed " << c.closed;
        if (c.current == c.closed && right_neighbour != 0) {
            EXPECT_EQ(tabs.list.current_tab().tab_id, right_neighbour);
        }
    }
}

TEST(TabList, ClosingPastTheEndDoesNothing) {
    Tabs tabs;
    tabs.add(typed_document(1));
    // Index 1 equals the size, the first value that is out of range.
    EXPECT_FALSE(tabs.close(1).closed);
    EXPECT_EQ(tabs.list.size(), 1u);
}

// The self-check must catch what the operations never leave behind but outside code could.
TEST(TabList, InvariantCatchesABrokenList) {
    EXPECT_FALSE(TabList().check_invariant()) << "empty";

    Tabs duplicate;
    const std::uint64_t id = duplicate.add(typed_document(1)).tab_id;
    // Goes through tabs() because add_tab would assign an id of its own. The untitled numbers
    // differ, so the id is the only clash.
    duplicate.list.tabs().push_back(Tab{.document = Document(2), .loader = {}, .tab_id = id});
    EXPECT_FALSE(duplicate.list.check_invariant()) << "two tabs with one id";

    Tabs past_the_end;
    past_the_end.add(typed_document(1));
    past_the_end.add(typed_document(2));
    // The second add made index 1 current; removing that tab directly leaves the index where it
    // was, with only one tab left.
    past_the_end.list.tabs().pop_back();
    EXPECT_FALSE(past_the_end.list.check_invariant()) << "current index past the end";

    Tabs bad_document;
    // "typed" has five characters, so 99 is no valid caret. The list's check has to look into each
    // document to notice.
    bad_document.add(typed_document(1)).document.head = text::CharIndex(99);
    EXPECT_FALSE(bad_document.list.check_invariant()) << "a caret outside its text";
}

} // namespace
} // namespace tovrin::doc
