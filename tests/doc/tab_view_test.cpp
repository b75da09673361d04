#include "../support/print_units.h"
#include "doc/tab_view.h"

#include <gtest/gtest.h>

namespace tovrin::doc {
namespace {

// Every way the text changes: the view forgets the kept x and asks for the caret once.
TEST(TabView, AnEditUndoOrRedoForgetsTheKeptXAndAsksForTheCaretOnce) {
    Document doc(0, "abc");
    TabView view(doc);
    const auto edits = {+[](Document& d) {
                            d.replace(text::CharIndex(1), text::CharIndex(1), "x", EditKind::Other);
                        },
                        +[](Document& d) { d.undo(); }, +[](Document& d) { d.redo(); }};
    for (const auto edit : edits) {
        view.keep_x(doc, text::Points(12.5f));
        EXPECT_FALSE(view.take_reveal_request(doc));
        edit(doc);
        EXPECT_EQ(view.preferred_x(doc), std::nullopt);
        EXPECT_TRUE(view.take_reveal_request(doc));
        EXPECT_FALSE(view.take_reveal_request(doc)) << "taken with the first answer";
    }
}

TEST(TabView, MovingTheCaretOrANoOpReplaceKeepsTheXAndAsksNothing) {
    Document doc(0, "abc\ndef");
    TabView view(doc);
    view.keep_x(doc, text::Points(20));
    doc.head = doc.anchor = text::CharIndex(5);
    doc.replace(text::CharIndex(2), text::CharIndex(2), "", EditKind::Other);
    EXPECT_EQ(view.preferred_x(doc), text::Points(20));
    EXPECT_FALSE(view.take_reveal_request(doc));
    view.reveal_caret();
    EXPECT_TRUE(view.take_reveal_request(doc));
}

// A tab's document is replaced when a file finishes loading or is reloaded; edits made to the
// one before must not count against the new one, nor the new one's own history.
TEST(TabView, ADocumentItHasNotSeenIsTakenAsItIs) {
    Document edited(0, "abc");
    edited.replace(text::CharIndex(0), text::CharIndex(0), "x", EditKind::Other);
    TabView bound(edited);
    EXPECT_FALSE(bound.take_reveal_request(edited));

    TabView unbound;
    Document first(0, "abc");
    EXPECT_FALSE(unbound.take_reveal_request(first));
    unbound.keep_x(first, text::Points(8));
    EXPECT_FALSE(unbound.take_reveal_request(edited)) << "another document, edited before";
    EXPECT_EQ(unbound.preferred_x(edited), text::Points(8));
}

} // namespace
} // namespace tovrin::doc
