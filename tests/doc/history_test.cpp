#include "doc/document.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace tovrin {
namespace {

using std::chrono::milliseconds;

// A document on a clock that only moves when told, with the editor's typing gestures.
class History : public testing::Test {
protected:
    History() {
        doc.set_clock([this] { return now; });
    }

    void type(std::string_view text) { doc.replace(doc.head, doc.head, text, EditKind::Typing); }
    void backspace() { doc.replace(doc.head - 1, doc.head, "", EditKind::Deleting); }
    void del() { doc.replace(doc.head, doc.head + 1, "", EditKind::Deleting); }
    void type_keys(std::string_view keys) {
        for (const char key : keys) {
            type(std::string(1, key));
            now += milliseconds(100);
        }
    }
    std::string text() const { return doc.text().to_string(); }
    std::vector<std::string> inserted_entries() const {
        std::vector<std::string> entries;
        for (const EditRecord& entry : doc.undo_stack()) {
            entries.push_back(entry.inserted);
        }
        return entries;
    }

    Instant now{};
    Document doc{1};
};

TEST_F(History, ReplaceClampsItsRange) {
    doc.replace(0, 0, "abc", EditKind::Other);
    doc.replace(99, 200, "!", EditKind::Other);
    EXPECT_EQ(text(), "abc!");
    doc.replace(2, 1, "-", EditKind::Other);
    EXPECT_EQ(text(), "ab-c!");
    EXPECT_EQ(doc.undo_stack().back().removed, "");
    EXPECT_EQ(doc.head, 3u);
}

TEST_F(History, EmptyReplaceChangesNothing) {
    doc.replace(0, 0, "abc", EditKind::Other);
    doc.anchor = 1;
    doc.head = 2;
    const std::uint64_t revision = doc.revision();
    doc.replace(1, 1, "", EditKind::Other);
    doc.replace(7, 3, "", EditKind::Other);
    EXPECT_EQ(doc.revision(), revision);
    EXPECT_EQ(doc.undo_stack().size(), 1u);
    EXPECT_EQ(doc.anchor, 1u);
    EXPECT_EQ(doc.head, 2u);
}

TEST_F(History, ReplaceSetsSelectionAndViewFlags) {
    doc.preferred_x = 12.5f;
    doc.replace(0, 0, "h\u00E9llo", EditKind::Other);
    EXPECT_EQ(doc.head, 5u) << "the caret counts characters, not bytes";
    EXPECT_EQ(doc.anchor, 5u);
    EXPECT_FALSE(doc.preferred_x);
    EXPECT_TRUE(doc.scroll_to_caret);
    doc.replace(0, 1, "J", EditKind::Other, Selection{0, 5});
    EXPECT_EQ((Selection{doc.anchor, doc.head}), (Selection{0, 5}));
    EXPECT_EQ(doc.revision(), 2u);
}

TEST_F(History, TypingMergesWordsAndStartsAnEntryAtEachSpace) {
    type_keys("one two");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"one", " two"}));
    doc.undo();
    EXPECT_EQ(text(), "one");
}

TEST_F(History, SpacesAfterASpaceKeepMerging) {
    type_keys("a  b");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"a", "  b"}));
}

TEST_F(History, MergeWindowIsStrictlyUnder1500Milliseconds) {
    type("a");
    now += milliseconds(1499);
    type("b");
    now += milliseconds(1500);
    type("c");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(History, ClockGoingBackCountsAsNoTime) {
    now += milliseconds(5000);
    type("a");
    now -= milliseconds(3000);
    type("b");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab"}));
}

TEST_F(History, TypingDoesNotMergeALineBreakOrAJump) {
    type("ab");
    type("\n");
    doc.head = 0;
    type("x");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "\n", "x"}));
}

TEST_F(History, TypingOverASelectionNeverMerges) {
    type("abc");
    doc.replace(1, 2, "X", EditKind::Other);
    type("y");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"abc", "X", "y"}));
}

TEST_F(History, BackspacesMergeAndOneUndoRestoresSelection) {
    doc.replace(0, 0, "abcdef", EditKind::Other);
    doc.anchor = doc.head = 5;
    backspace();
    backspace();
    backspace();
    EXPECT_EQ(text(), "abf");
    ASSERT_EQ(doc.undo_stack().size(), 2u);
    EXPECT_EQ(doc.undo_stack().back().removed, "cde");
    EXPECT_EQ(doc.undo_stack().back().pos, 2u);
    doc.undo();
    EXPECT_EQ(text(), "abcdef");
    EXPECT_EQ((Selection{doc.anchor, doc.head}), (Selection{5, 5}));
}

TEST_F(History, DeletesAtOnePositionMerge) {
    doc.replace(0, 0, "abcdef", EditKind::Other);
    doc.anchor = doc.head = 1;
    del();
    del();
    del();
    EXPECT_EQ(text(), "aef");
    EXPECT_EQ(doc.undo_stack().back().removed, "bcd");
    doc.undo();
    EXPECT_EQ(text(), "abcdef");
    EXPECT_EQ(doc.head, 1u);
}

TEST_F(History, TypingAndDeletingDoNotMerge) {
    type("ab");
    backspace();
    type("c");
    EXPECT_EQ(doc.undo_stack().size(), 3u);
    doc.undo();
    doc.undo();
    EXPECT_EQ(text(), "ab");
}

TEST_F(History, UndoAndRedoWalkTheHistory) {
    type("hello");
    doc.replace(0, 5, "bye", EditKind::Other);
    doc.undo();
    EXPECT_EQ(text(), "hello");
    doc.undo();
    EXPECT_EQ(text(), "");
    doc.undo();
    doc.redo();
    EXPECT_EQ(text(), "hello");
    EXPECT_EQ(doc.head, 5u);
    doc.redo();
    EXPECT_EQ(text(), "bye");
    EXPECT_EQ(doc.head, 3u);
    EXPECT_EQ(doc.revision(), 6u);
}

TEST_F(History, RedoClosesTheEntryForMerging) {
    type("ab");
    doc.undo();
    doc.redo();
    EXPECT_EQ(doc.undo_stack().back().kind, EditKind::Other);
    type("c");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(History, AnyEditAfterUndoDropsTheRedoStack) {
    type("ab");
    doc.undo();
    type("x");
    doc.redo();
    EXPECT_EQ(text(), "x");
    EXPECT_TRUE(doc.redo_stack().empty());
}

TEST_F(History, KeepsTheNewest5000Entries) {
    for (int i = 0; i < 5001; ++i) {
        doc.replace(0, 0, "x", EditKind::Other);
    }
    EXPECT_EQ(doc.undo_stack().size(), 5000u);
    for (int i = 0; i < 5001; ++i) {
        doc.undo();
    }
    EXPECT_EQ(text(), "x");
}

TEST_F(History, UndoToTheSavedStateIsClean) {
    EXPECT_FALSE(doc.is_dirty());
    type("x");
    EXPECT_TRUE(doc.is_dirty());
    doc.undo();
    EXPECT_FALSE(doc.is_dirty());

    doc.redo();
    doc.mark_saved();
    EXPECT_FALSE(doc.is_dirty());
    type("y");
    EXPECT_EQ(doc.undo_stack().size(), 2u) << "a save closes the entry for merging";
    doc.undo();
    EXPECT_FALSE(doc.is_dirty());
    doc.redo();
    EXPECT_TRUE(doc.is_dirty());
}

TEST_F(History, CuttingOffTheSavedEntryIsDirtyForGood) {
    type("x");
    doc.mark_saved();
    doc.undo();
    type("z");
    EXPECT_TRUE(doc.is_dirty());
    doc.undo();
    EXPECT_TRUE(doc.is_dirty());
    doc.redo();
    EXPECT_TRUE(doc.is_dirty());
}

TEST_F(History, UndoingAnEditAfterTheSaveIsClean) {
    type("x");
    doc.mark_saved();
    type("y");
    doc.undo();
    EXPECT_FALSE(doc.is_dirty());
    type("z");
    EXPECT_TRUE(doc.is_dirty());
    doc.undo();
    EXPECT_FALSE(doc.is_dirty());
}

TEST_F(History, SaveOfTheEmptyHistoryIsClean) {
    type("x");
    doc.undo();
    doc.mark_saved();
    EXPECT_FALSE(doc.saved_id());
    doc.redo();
    EXPECT_TRUE(doc.is_dirty());
    doc.undo();
    EXPECT_FALSE(doc.is_dirty());
}

TEST_F(History, GrowingAnEntryRenewsItsId) {
    type("a");
    const std::uint64_t first_id = doc.undo_stack().back().id;
    EXPECT_EQ(first_id, 2u);
    type("b");
    ASSERT_EQ(doc.undo_stack().size(), 1u);
    EXPECT_GT(doc.undo_stack().back().id, first_id);
    doc.close_history();
    type("c");
    EXPECT_EQ(doc.undo_stack().size(), 2u);
}

TEST_F(History, MarkModifiedStaysDirtyThroughUndoAndRedo) {
    type("x");
    doc.undo();
    doc.mark_modified();
    EXPECT_TRUE(doc.is_dirty());
    doc.redo();
    doc.undo();
    EXPECT_TRUE(doc.is_dirty());
    doc.mark_saved();
    EXPECT_FALSE(doc.is_dirty());
}

} // namespace
} // namespace tovrin
