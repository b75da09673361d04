/*
 * Checks the undo history of a Document: which edits merge into one entry, what undo and redo
 * bring back, how many entries are kept, and when the document counts as dirty. The fixture's
 * gestures change one shared document and then check its invariant, while a clock moved by hand
 * sets the time between two edits. Two parameterised suites run tables of cases on the same
 * fixture, one for the saved state and one for line breaks. Results are read from the text, the
 * selection and the undo stack, whose last element is the newest entry.
 */
#include "../support/print_units.h"
#include "doc/document.h"
#include "text/utf8.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tovrin::doc {
namespace {

using std::chrono::milliseconds;

Selection selection(std::uint64_t anchor, std::uint64_t head) {
    return {text::CharIndex(anchor), text::CharIndex(head)};
}

// A document on a clock that only moves when told, with the editor's gestures. Every step
// that changes the document checks its invariant.
class History : public testing::Test {
protected:
    History() {
        // The lambda captures this and reads now at each call, so a test moves time just by
        // changing the field.
        doc.set_clock([this] { return now; });
    }

    // Without a selection_after the caret ends behind the inserted text; with one, that selection
    // is set instead.
    void replace(std::uint64_t start, std::uint64_t end, std::string_view text,
                 EditKind kind = EditKind::Other,
                 std::optional<Selection> selection_after = std::nullopt) {
        doc.replace(text::CharIndex(start), text::CharIndex(end), text, kind, selection_after);
        EXPECT_TRUE(doc.check_invariant());
    }
    // Inserts at the head with an empty range and ignores the anchor, so a selection set before is
    // not typed over.
    void type(std::string_view text) {
        doc.replace(doc.head, doc.head, text, EditKind::Typing);
        EXPECT_TRUE(doc.check_invariant());
    }
    // Needs a head above 0, since the range starts one character before it.
    void backspace() {
        doc.replace(doc.head - text::CharDelta(1), doc.head, "", EditKind::Deleting);
        EXPECT_TRUE(doc.check_invariant());
    }
    // Removes the character after the head, so repeated calls work at one unmoved position, unlike
    // backspace.
    void del() {
        doc.replace(doc.head, doc.head + text::CharDelta(1), "", EditKind::Deleting);
        EXPECT_TRUE(doc.check_invariant());
    }
    // Sends one byte at a time, so keys must be ASCII. The 100 ms step after each key stays well
    // inside the merge window, which leaves the characters themselves to decide where entries
    // split.
    void type_keys(std::string_view keys) {
        for (const char key : keys) {
            type(std::string(1, key));
            now += milliseconds(100);
        }
    }
    void undo() {
        doc.undo();
        EXPECT_TRUE(doc.check_invariant());
    }
    void redo() {
        doc.redo();
        EXPECT_TRUE(doc.check_invariant());
    }
    void save() {
        doc.mark_saved();
        EXPECT_TRUE(doc.check_invariant());
    }
    // Writes the fields directly and so moves the caret without adding a history entry.
    void select(std::uint64_t anchor, std::uint64_t head) {
        doc.anchor = text::CharIndex(anchor);
        doc.head = text::CharIndex(head);
    }
    Selection current_selection() const { return {doc.anchor, doc.head}; }
    std::string text() const { return doc.text().to_string(); }
    // Lists the inserted text of each entry, oldest first; an entry that only deletes gives an
    // empty string.
    std::vector<std::string> inserted_entries() const {
        std::vector<std::string> entries;
        for (const EditRecord& entry : doc.undo_stack()) {
            entries.push_back(entry.inserted);
        }
        return entries;
    }

    // Declared before doc, so it is initialised earlier and destroyed later than the document
    // whose clock reads it.
    Instant now{};
    Document doc{1};
};

// On "abc" the range 99 to 200 shrinks to 3 to 3, which appends. A range whose end lies before its
// start removes nothing: 2 to 1 inserts at 2, and the caret lands at 2 + 1 = 3.
TEST_F(History, ReplaceClampsItsRange) {
    replace(0, 0, "abc");
    replace(99, 200, "!");
    EXPECT_EQ(text(), "abc!");
    replace(2, 1, "-");
    EXPECT_EQ(text(), "ab-c!");
    EXPECT_EQ(doc.undo_stack().back().removed, "");
    EXPECT_EQ(doc.head, text::CharIndex(3));
}

TEST_F(History, EmptyReplaceChangesNothing) {
    replace(0, 0, "abc");
    select(1, 2);
    const std::uint64_t revision = doc.revision();
    // Neither call removes or inserts anything: the first range is empty, the second is reversed
    // and past the end. Revision, stack and selection must all stay, or a no-op would cost the
    // user an undo step.
    replace(1, 1, "");
    replace(7, 3, "");
    EXPECT_EQ(doc.revision(), revision);
    EXPECT_EQ(doc.undo_stack().size(), 1u);
    EXPECT_EQ(current_selection(), selection(1, 2));
}

TEST_F(History, ReplaceSetsTheSelection) {
    replace(0, 0, "h\u00E9llo");
    EXPECT_EQ(current_selection(), selection(5, 5)) << "the caret counts characters, not bytes";
    // Without the explicit selection the caret would stand at 1, right after "J".
    replace(0, 1, "J", EditKind::Other, selection(0, 5));
    EXPECT_EQ(current_selection(), selection(0, 5));
}

// The revision is the cache key of the editor's layout: a text it has seen before under the
// same revision would be drawn from a stale cache.
TEST_F(History, EveryChangeGivesARevisionNotSeenBefore) {
    // The set starts with the revision of the untouched document, and insert reports false for a
    // value it already holds. Undo brings back an earlier text, yet it must not bring back that
    // text's revision.
    std::set<std::uint64_t> seen{doc.revision()};
    const auto expect_new_revision = [&](const char* step) {
        EXPECT_TRUE(seen.insert(doc.revision()).second) << step;
    };
    type("hello");
    expect_new_revision("type");
    replace(0, 5, "bye");
    expect_new_revision("replace");
    undo();
    expect_new_revision("undo");
    undo();
    expect_new_revision("second undo");
    redo();
    expect_new_revision("redo");
    redo();
    expect_new_revision("second redo");
}

// The space opens the second entry and the letters after it join it, so one undo removes " two"
// together with its space.
TEST_F(History, TypingMergesWordsAndStartsAnEntryAtEachSpace) {
    type_keys("one two");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"one", " two"}));
    undo();
    EXPECT_EQ(text(), "one");
}

// Only the first space of a run opens an entry; the second follows a space and merges, as does the
// "b" after it.
TEST_F(History, SpacesAfterASpaceKeepMerging) {
    type_keys("a  b");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"a", "  b"}));
}

// "b" comes 1499 ms after "a" and merges; "c" comes exactly 1500 ms after "b" and does not.
TEST_F(History, MergeWindowIsStrictlyUnder1500Milliseconds) {
    type("a");
    now += milliseconds(1499);
    type("b");
    now += milliseconds(1500);
    type("c");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "c"}));
}

// The clock falls from 5000 to 2000 ms between the two keys. The difference of -3000 ms is taken
// as zero, which is inside the merge window.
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
    // Moves the head away from the end of the last entry. Typing straight after a line break would
    // merge with it, so it is this jump that gives "x" its own entry.
    doc.head = text::CharIndex(0);
    type("x");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "\n", "x"}));
}

// "y" goes in at position 2, directly behind "X" and with no time passed, so neither distance nor
// delay explains the split.
TEST_F(History, TypingOverASelectionNeverMerges) {
    type("abc");
    replace(1, 2, "X");
    type("y");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"abc", "X", "y"}));
}

TEST_F(History, ClosingTheHistoryMakesTheNextKeyItsOwnStep) {
    type("a");
    type("b");
    // Closing changes no text and adds no entry; it only stops the next edit from joining the last
    // one.
    doc.close_history();
    type("c");
    undo();
    EXPECT_EQ(text(), "ab");
    undo();
    EXPECT_EQ(text(), "") << "the letters typed before the close are one step";
}

// Removes "e", "d" and "c" in that order, so merging has to put each new character in front to get
// "cde" and move the entry's position from 4 down to 2. Undo restores the selection from before
// the first backspace.
TEST_F(History, BackspacesMergeAndOneUndoRestoresSelection) {
    replace(0, 0, "abcdef");
    select(5, 5);
    backspace();
    backspace();
    backspace();
    EXPECT_EQ(text(), "abf");
    ASSERT_EQ(doc.undo_stack().size(), 2u);
    EXPECT_EQ(doc.undo_stack().back().removed, "cde");
    EXPECT_EQ(doc.undo_stack().back().pos, text::CharIndex(2));
    undo();
    EXPECT_EQ(text(), "abcdef");
    EXPECT_EQ(current_selection(), selection(5, 5));
}

// Here each removed character is added at the back, giving "bcd", while the caret stays at 1.
TEST_F(History, DeletesAtOnePositionMerge) {
    replace(0, 0, "abcdef");
    select(1, 1);
    del();
    del();
    del();
    EXPECT_EQ(text(), "aef");
    EXPECT_EQ(doc.undo_stack().back().removed, "bcd");
    undo();
    EXPECT_EQ(text(), "abcdef");
    EXPECT_EQ(current_selection(), selection(1, 1));
}

// The text goes "ab", "a", "ac". The first undo gives "a" and the second "ab", which shows the
// deletion as a step of its own.
TEST_F(History, TypingAndDeletingDoNotMerge) {
    type("ab");
    backspace();
    type("c");
    EXPECT_EQ(doc.undo_stack().size(), 3u);
    undo();
    undo();
    EXPECT_EQ(text(), "ab");
}

TEST_F(History, UndoAndRedoWalkTheHistory) {
    type("hello");
    replace(0, 5, "bye");
    undo();
    EXPECT_EQ(text(), "hello");
    undo();
    EXPECT_EQ(text(), "");
    // With nothing left to undo this must do nothing, and the redo below must still find "hello".
    // The last redo of the test checks the same at the other end.
    undo();
    redo();
    EXPECT_EQ(text(), "hello");
    EXPECT_EQ(current_selection(), selection(5, 5));
    redo();
    EXPECT_EQ(text(), "bye");
    EXPECT_EQ(current_selection(), selection(3, 3));
    redo();
    EXPECT_EQ(text(), "bye");
}

TEST_F(History, RedoClosesTheEntryForMerging) {
    type("ab");
    undo();
    redo();
    // The redone entry comes back as Other, whatever kind it was before, so "c" cannot join it
    // although it follows directly and in time.
    EXPECT_EQ(doc.undo_stack().back().kind, EditKind::Other);
    type("c");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(History, AnyEditAfterUndoDropsTheRedoStack) {
    type("ab");
    undo();
    type("x");
    // Typing "x" has already emptied the redo stack, so this call must leave the text alone.
    redo();
    EXPECT_EQ(text(), "x");
    EXPECT_TRUE(doc.redo_stack().empty());
}

// The 5001st entry pushes out the oldest, so the last undo finds an empty stack and one "x" stays.
// The clean state was the empty text before that lost entry and can no longer be reached. The redo
// and undo at the end return to the bottom of the stack, which must not be mistaken for the saved
// state.
TEST_F(History, KeepsTheNewest5000Entries) {
    for (int i = 0; i < 5001; ++i) {
        replace(0, 0, "x");
    }
    EXPECT_EQ(doc.undo_stack().size(), 5000u);
    for (int i = 0; i < 5001; ++i) {
        undo();
    }
    EXPECT_EQ(text(), "x");
    EXPECT_TRUE(doc.is_dirty()) << "the text differs from the file, which was empty";
    redo();
    undo();
    EXPECT_TRUE(doc.is_dirty());
}

// The save stands on the first of 5001 entries, the one that is dropped. Even after the last undo,
// when the text is "s" again, the document stays dirty, because the saved position went with its
// entry.
TEST_F(History, ASavedEntryThatFallsOffLeavesTheDocumentDirtyUntilTheNextSave) {
    replace(0, 0, "s");
    save();
    for (int i = 0; i < 5000; ++i) {
        replace(0, 0, "x");
    }
    for (int i = 0; i < 5000; ++i) {
        undo();
        EXPECT_TRUE(doc.is_dirty()) << "after " << i + 1 << " undos";
    }
    save();
    EXPECT_FALSE(doc.is_dirty());
}

// One entry fewer than above: "a", "s" and 4999 times "x" make 5001, so only "a" is dropped. The
// saved position has to shift with the remaining entries for 4999 undos to end on it.
TEST_F(History, ASavedEntryThatIsKeptStaysReachable) {
    replace(0, 0, "a");
    replace(0, 0, "s");
    save();
    for (int i = 0; i < 4999; ++i) {
        replace(0, 0, "x");
    }
    ASSERT_EQ(doc.undo_stack().front().inserted, "s") << "only the first entry fell off";
    for (int i = 0; i < 4999; ++i) {
        undo();
    }
    EXPECT_EQ(text(), "sa");
    EXPECT_FALSE(doc.is_dirty());
}

// Whether the document differs from its file, step by step. A script is a list of steps,
// each a letter and the state expected after it: "+" dirty, "-" clean. A lower-case letter
// types itself; U undoes, R redoes, S saves and M marks the document modified from outside.
struct DirtyScript {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    std::string name;
    // Steps are split at white space and must be exactly two characters long.
    std::string steps;
};

class DirtyAfterHistorySteps : public History, public testing::WithParamInterface<DirtyScript> {};

TEST_P(DirtyAfterHistorySteps, FollowTheSavedState) {
    EXPECT_FALSE(doc.is_dirty());
    std::istringstream steps(GetParam().steps);
    std::string step;
    std::string done;
    while (steps >> step) {
        ASSERT_EQ(step.size(), 2u) << step;
        switch (step[0]) {
        case 'U':
            undo();
            break;
        case 'R':
            redo();
            break;
        case 'S':
            save();
            break;
        case 'M':
            doc.mark_modified();
            break;
        default:
            // The clock stands still during a script, so letters in a row would merge unless a
            // save, undo or redo lies between them.
            type(std::string(1, step[0]));
            break;
        }
        done += step + " ";
        EXPECT_EQ(doc.is_dirty(), step[1] == '+') << "after " << done;
    }
}

// In the second script, typing "z" after the undo drops the redo entry that led to the saved "x",
// so no later undo or redo is clean. In the fourth, the save after the undo makes the empty text
// the saved state. In the fifth, M makes even the empty text dirty until the next save.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DirtyAfterHistorySteps,
    testing::Values(
        // A save closes the entry for merging: undoing "y" comes back to the saved "x".
        DirtyScript{"UndoToTheSavedStateIsClean", "x+ U- R+ S- y+ U- R+"},
        DirtyScript{"CuttingOffTheSavedEntryIsDirtyForGood", "x+ S- U+ z+ U+ R+"},
        DirtyScript{"UndoingAnEditAfterTheSaveIsClean", "x+ S- y+ U- z+ U-"},
        DirtyScript{"SaveOfTheEmptyHistoryIsClean", "x+ U- S- R+ U-"},
        DirtyScript{"MarkModifiedStaysDirtyThroughUndoAndRedo", "x+ U- M+ R+ U+ S-"}),
    [](const auto& info) { return info.param.name; });

// A document holds LF breaks only, whatever the caller hands to replace: typed text and
// pasted text both go through it.
struct BreakCase {
    const char* name;
    EditKind kind;
    std::string given;
    // What the text and the undo entry must hold for the given input.
    std::string stored;
};

class LineBreaksOnReplace : public History, public testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaksOnReplace, BecomeOneLfEach) {
    const BreakCase& c = GetParam();
    replace(0, 0, "<>");
    select(1, 1);
    // Keeps the setup out of the entry under test, so that one undo returns to "<>" and the last
    // entry holds exactly the stored text, for the typed cases too.
    doc.close_history();
    doc.replace(text::CharIndex(1), text::CharIndex(1), c.given, c.kind);
    ASSERT_TRUE(doc.check_invariant());
    EXPECT_EQ(text(), "<" + c.stored + ">");
    // Counted on the stored text: "a\r\nb\rc" has six characters but is stored as five, so the
    // caret belongs at 6, not 7.
    const text::CharIndex after_inserted = text::CharIndex(1) + text::utf8::count_chars(c.stored);
    EXPECT_EQ(current_selection(), (Selection{after_inserted, after_inserted}));
    EXPECT_EQ(doc.undo_stack().back().inserted, c.stored);
    undo();
    EXPECT_EQ(text(), "<>");
    redo();
    EXPECT_EQ(text(), "<" + c.stored + ">");
}

// CR followed by CR LF is two breaks: the first CR stands alone and the second pairs with the LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaksOnReplace,
    testing::Values(BreakCase{"PastedMixedBreaks", EditKind::Other, "a\r\nb\rc", "a\nb\nc"},
                    BreakCase{"PastedCrLfOnly", EditKind::Other, "\r\n\r\n", "\n\n"},
                    BreakCase{"PastedCrThenCrLf", EditKind::Other, "\r\r\n\u00E9", "\n\n\u00E9"},
                    BreakCase{"TypedCr", EditKind::Typing, "\r", "\n"},
                    BreakCase{"TypedCrLf", EditKind::Typing, "x\r\n", "x\n"}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

// The CR is treated as the LF it becomes, so it opens an entry; "c" then joins that entry.
TEST_F(History, ATypedCrIsALineBreakAndDoesNotMerge) {
    type("ab");
    type("\r");
    type("c");
    EXPECT_EQ(inserted_entries(), (std::vector<std::string>{"ab", "\nc"}));
}

// A caller that selects what it inserted works out the selection against its own text; once
// CR LF pairs have shrunk to LFs, each position moves back by the pairs before it.
TEST_F(History, AGivenSelectionFollowsTheShrunkText) {
    // The given text has 9 characters, the stored one 7. Positions 3 and 4 both become 3, since
    // there is no place inside a single LF, and 20 is cut to the end at 7. The order of anchor and
    // head is kept, as in the last case.
    struct Case {
        Selection given;
        Selection expected;
    };
    // "XY" with "a\r\nb\r\nc" pasted between X and Y: given positions count X, a, CR, LF, b,
    // CR, LF, c, Y; stored ones X, a, LF, b, LF, c, Y.
    for (const Case& c : {Case{selection(1, 8), selection(1, 6)},     // all that was pasted
                          Case{selection(0, 9), selection(0, 7)},     // the whole text
                          Case{selection(4, 4), selection(3, 3)},     // at b
                          Case{selection(3, 5), selection(3, 4)},     // between CR and LF
                          Case{selection(0, 1), selection(0, 1)},     // before the paste
                          Case{selection(20, 2), selection(7, 2)}}) { // past the end
        Document pasted(0, "XY");
        pasted.replace(text::CharIndex(1), text::CharIndex(1), "a\r\nb\r\nc", EditKind::Other,
                       c.given);
        EXPECT_TRUE(pasted.check_invariant());
        EXPECT_EQ(pasted.text().to_string(), "Xa\nb\ncY");
        EXPECT_EQ((Selection{pasted.anchor, pasted.head}), c.expected)
            << "given " << c.given.anchor.value << ", " << c.given.head.value;
    }
}

} // namespace
} // namespace tovrin::doc
