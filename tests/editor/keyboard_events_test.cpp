/*
 * Feeds batches of input events to the editor's keyboard handling and compares the marked text,
 * the reported outcome and the composition, clipboard and undo state. A fixture lives through its
 * whole test, so a later batch starts from the text and selection the earlier one left.
 */
#include "input_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace test;

TEST(KeyboardEvents, RunInTheOrderTheyArrived) {
    InputFixture f("|");
    // Typing a gives "a|", Left gives "|a", b gives "b|a", and Shift+Right sets the head after a
    // while the anchor stays behind at 1.
    const InputOutcome outcome = f.keyboard({input::TextInput{"a"}, key(input::Key::Left),
                                             input::TextInput{"b"}, key(input::Key::Right, shift)});
    EXPECT_EQ(f.marked(), "b[a|");
    EXPECT_TRUE(outcome.text_changed);
    EXPECT_TRUE(outcome.caret_activity);
}

TEST(KeyboardEvents, TypedControlCharactersAreDroppedAndNothingLeftIsNoEdit) {
    InputFixture f("|");
    EXPECT_FALSE(f.keyboard({input::TextInput{"\t\x7f"}}).text_changed);
    EXPECT_TRUE(f.keyboard({input::TextInput{"a\tb"}}).text_changed);
    EXPECT_EQ(f.marked(), "ab|");
}

TEST(KeyboardEvents, CompositionIsKeptAsideAndACommitIsInsertedUnfiltered) {
    InputFixture f("a[b|");
    const InputOutcome composing =
        f.keyboard({input::CompositionUpdate{"n"}, input::CompositionUpdate{"ni"}});
    EXPECT_EQ(f.state.composition, "ni");
    EXPECT_EQ(f.marked(), "a[b|");
    EXPECT_FALSE(composing.text_changed);

    // The commit replaces the selected b as typing would, yet its tab stays, whereas a tab in
    // TextInput is dropped.
    const InputOutcome committed = f.keyboard({input::CompositionCommit{"\t\xE4\xBD\xA0"}});
    EXPECT_EQ(f.state.composition, "");
    EXPECT_EQ(f.marked(), "a\t\xE4\xBD\xA0|");
    EXPECT_TRUE(committed.text_changed);
    EXPECT_EQ(f.document.undo_stack().back().kind, doc::EditKind::Other);

    f.keyboard({input::CompositionCommit{"x"}});
    EXPECT_EQ(f.document.undo_stack().back().kind, doc::EditKind::Typing);
    EXPECT_FALSE(f.keyboard({input::CompositionCommit{""}}).text_changed);
}

TEST(KeyboardEvents, TheClipboardIsReadOnlyForAPaste) {
    // With a bare caret, copy and cut take the whole line and add a break, even though this last
    // line has none.
    InputFixture f("x\nab|c");
    EXPECT_FALSE(f.keyboard({input::ClipboardRequest{input::ClipboardAction::Copy}}).text_changed);
    EXPECT_EQ(f.clipboard, "abc\n");
    EXPECT_TRUE(f.keyboard({input::ClipboardRequest{input::ClipboardAction::Cut}}).text_changed);
    EXPECT_EQ(f.marked(), "x\n|");
    EXPECT_EQ(f.clipboard_reads, 0);

    f.clipboard = "";
    EXPECT_TRUE(f.keyboard({input::ClipboardRequest{input::ClipboardAction::Paste}}).text_changed);
    EXPECT_EQ(f.clipboard_reads, 1);
    // CR LF and a lone CR are both turned into a single line feed.
    f.clipboard = "a\r\nb\rc";
    f.keyboard({input::ClipboardRequest{input::ClipboardAction::Paste}});
    EXPECT_EQ(f.marked(), "x\na\nb\nc|");
    EXPECT_TRUE(f.document.check_invariant());
}

} // namespace
} // namespace tovrin::editor
