/*
 * Runs copy, cut and paste on small marked documents against a clipboard kept in memory. The tests
 * build a document from marked text, run an action through the clipboard's two functions, then
 * look at the returned effect, the clipboard and the document with its marks. Paste is also
 * checked for how it divides the undo steps around it.
 */
#include "editor/clipboard_actions.h"
#include "marked_text.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::marked_document;
using test::marked_text;

// An empty optional means that the clipboard could not be read, which is not the same as empty
// text.
struct Clipboard {
    std::optional<std::string> text = "";
    int reads = 0;

    // Both functions hold this object's address, so it must stay in place while the returned input
    // is in use.
    EditorInput input() {
        EditorInput input;
        input.copy_to_clipboard = [this](const std::string& copied) { text = copied; };
        input.read_clipboard = [this] {
            ++reads;
            return text;
        };
        return input;
    }
};

struct ClipboardCase {
    const char* before;
    const char* copied;
    const char* after_cut;
};

TEST(CopyAndCut, TakeTheSelectionOrTheCaretLineWithItsBreak) {
    // With no selection the whole line is taken. A last line without a break is copied with one
    // added: "x\nab|c" gives "abc\n", while the cut leaves "x\n|".
    const ClipboardCase cases[] = {
        {"a[bc|d", "bc", "a|d"},
        {"x\nab|c", "abc\n", "x\n|"},
        {"a\nb|c\nd", "bc\n", "a\n|d"},
        {"|\n\nx", "\n", "|\nx"},
        {"|", "\n", "|"},
    };
    for (const ClipboardCase& c : cases) {
        Clipboard clipboard;
        doc::Document document = marked_document(c.before);
        EXPECT_EQ(run_clipboard_action(input::ClipboardAction::Copy, document, clipboard.input()),
                  InputEffect::None);
        EXPECT_EQ(clipboard.text, c.copied) << c.before;
        EXPECT_EQ(marked_text(document), c.before);

        // Emptied so that the check below sees what Cut wrote, not what Copy left.
        clipboard.text = "";
        EXPECT_EQ(run_clipboard_action(input::ClipboardAction::Cut, document, clipboard.input()),
                  InputEffect::TextChanged);
        EXPECT_EQ(clipboard.text, c.copied) << c.before;
        EXPECT_EQ(marked_text(document), c.after_cut) << c.before;
        EXPECT_EQ(clipboard.reads, 0);
        EXPECT_TRUE(document.check_invariant());
    }
}

TEST(Paste, TurnsCarriageReturnsIntoLineFeeds) {
    Clipboard clipboard{"a\r\nb\rc"};
    doc::Document document = marked_document("x[y|z");
    EXPECT_EQ(run_clipboard_action(input::ClipboardAction::Paste, document, clipboard.input()),
              InputEffect::TextChanged);
    EXPECT_EQ(marked_text(document), "xa\nb\nc|z");
    EXPECT_EQ(clipboard.reads, 1);
    EXPECT_TRUE(document.check_invariant());
}

TEST(Paste, IsAnUndoStepOfItsOwn) {
    Clipboard clipboard{"p"};
    doc::Document document = marked_document("|");
    document.replace(text::CharIndex(), text::CharIndex(), "a", doc::EditKind::Typing);
    run_clipboard_action(input::ClipboardAction::Paste, document, clipboard.input());
    document.replace(document.head, document.head, "b", doc::EditKind::Typing);
    // The steps are a, the paste and b: typing merges with the paste on neither side.
    EXPECT_EQ(document.undo_stack().size(), 3u);
}

TEST(Paste, AnEmptyClipboardOnlyDeletesTheSelection) {
    Clipboard clipboard;
    doc::Document document = marked_document("a[bc|d");
    EXPECT_EQ(run_clipboard_action(input::ClipboardAction::Paste, document, clipboard.input()),
              InputEffect::TextChanged);
    EXPECT_EQ(marked_text(document), "a|d");

    // With nothing selected, the empty paste must not end the typing step, so x and y still join
    // in one.
    document.replace(document.head, document.head, "x", doc::EditKind::Typing);
    run_clipboard_action(input::ClipboardAction::Paste, document, clipboard.input());
    document.replace(document.head, document.head, "y", doc::EditKind::Typing);
    EXPECT_EQ(document.undo_stack().back().inserted, "xy");
}

TEST(Paste, AClipboardThatCouldNotBeReadChangesNothing) {
    Clipboard clipboard{std::nullopt};
    doc::Document document = marked_document("a[bc|d");
    EXPECT_EQ(run_clipboard_action(input::ClipboardAction::Paste, document, clipboard.input()),
              InputEffect::None);
    EXPECT_EQ(marked_text(document), "a[bc|d");
    EXPECT_TRUE(document.undo_stack().empty());
    EXPECT_EQ(clipboard.reads, 1);
}

} // namespace
} // namespace tovrin::editor
