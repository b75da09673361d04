// The input method's composition belongs to the tab it started in: a tab switch hides it and
// resets the input method, and what the input method commits in answer goes into that tab.

#include "app_fixture.h"
#include "editor/editor_state.h"

#include <imgui.h>

namespace tovrin::app {
namespace {

input::InputFrame with(input::InputEventData data) {
    input::InputFrame input;
    input.events.push_back({std::move(data)});
    return input;
}

std::string text_at(App& app, std::size_t index) {
    return app.tabs()[index].document.text().to_string();
}

class CompositionInApp : public AppTest {
protected:
    // Two tabs, the second current, with "한" being composed in the first.
    std::unique_ptr<App> composing_in_first_tab() {
        auto app = make_app({.files = {write_file("a.txt", ""), write_file("b.txt", "")}});
        app->tabs().set_current(0);
        frame(*app);
        frame(*app, with(input::CompositionUpdate{"\xed\x95\x9c", 1, 0})); // 한
        EXPECT_EQ(app->editor().composition, "\xed\x95\x9c");
        frame(*app, press(input::Key::Tab, ctrl));
        frame(*app);
        EXPECT_EQ(app->tabs().current_index(), 1u);
        EXPECT_EQ(app->editor().composition, "") << "not drawn in the other tab";
        EXPECT_EQ(window_.input_method_resets, 1);
        return app;
    }
};

TEST_F(CompositionInApp, ACommitAfterATabSwitchLandsInTheTabItWasComposedIn) {
    auto app = composing_in_first_tab();
    frame(*app, with(input::CompositionCommit{"\xed\x95\x9c"}));
    EXPECT_EQ(text_at(*app, 0), "\xed\x95\x9c");
    EXPECT_EQ(text_at(*app, 1), "");
    EXPECT_FALSE(app->tabs()[1].document.is_dirty());
    // What comes next is the current tab's again.
    frame(*app, with(input::TextInput{"x"}));
    EXPECT_EQ(text_at(*app, 1), "x");
    EXPECT_EQ(text_at(*app, 0), "\xed\x95\x9c");
}

TEST_F(CompositionInApp, ACommitAfterTheCompositionWasHiddenStillLandsWhereItWasComposed) {
    auto app = composing_in_first_tab();
    input::InputFrame answer;
    answer.events.push_back({input::CompositionUpdate{}});
    answer.events.push_back({input::CompositionUpdate{}}); // hidden, then emptied
    answer.events.push_back({input::CompositionCommit{"\xed\x95\x9c"}});
    frame(*app, answer);
    EXPECT_EQ(text_at(*app, 0), "\xed\x95\x9c");
    EXPECT_EQ(text_at(*app, 1), "");
    EXPECT_FALSE(app->tabs()[1].document.is_dirty());
}

TEST_F(CompositionInApp, ACommitAfterTheDroppedCompositionWasHiddenIsTheCurrentTabs) {
    auto app = composing_in_first_tab();
    frame(*app, with(input::CompositionUpdate{}));
    frame(*app, with(input::CompositionCommit{"\xe3\x80\x82"})); // 。 typed with no composition
    EXPECT_EQ(text_at(*app, 0), "");
    EXPECT_FALSE(app->tabs()[0].document.is_dirty());
    EXPECT_EQ(text_at(*app, 1), "\xe3\x80\x82");
}

TEST_F(CompositionInApp, AnInputMethodThatDropsTheCompositionLeavesBothTabsAlone) {
    auto app = composing_in_first_tab();
    frame(*app, with(input::CompositionUpdate{}));
    frame(*app, with(input::TextInput{"x"}));
    EXPECT_EQ(text_at(*app, 0), "");
    EXPECT_EQ(text_at(*app, 1), "x");
    // A composition begun now belongs to the current tab and is committed there.
    frame(*app, with(input::CompositionUpdate{"\xe3\x81\x82", 1, 0}));                   // あ
    frame(*app, with(input::CompositionCommit{"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"})); // 日本語
    EXPECT_EQ(text_at(*app, 1), "x\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");
    EXPECT_EQ(window_.input_method_resets, 1);
}

TEST_F(CompositionInApp, APressWhileComposingCommitsWhereItWasComposedBeforeThePressActs) {
    auto app = make_app({.files = {write_file("a.txt", "ab")}});
    frame(*app);
    frame(*app, press(input::Key::Right, {}));
    frame(*app, with(input::CompositionUpdate{"\xed\x95\x9c", 1, 0})); // 한
    // Below the last line: the caret goes to the end of the text.
    const input::Point below{400, 400};
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {below.x, below.y};
    frame(*app);
    io.MouseDown[ImGuiMouseButton_Left] = true;
    frame(*app, with(input::PointerPress{input::PointerButton::Primary, below, 1, {}}));
    io.MouseDown[ImGuiMouseButton_Left] = false;
    frame(*app, with(input::PointerRelease{input::PointerButton::Primary, below, {}}));
    EXPECT_EQ(window_.input_method_resets, 1);
    EXPECT_EQ(app->editor().composition, "");
    EXPECT_EQ(app->tabs()[0].document.head, text::CharIndex(2));
    frame(*app, with(input::CompositionCommit{"\xed\x95\x9c"}));
    EXPECT_EQ(text_at(*app, 0), "a\xed\x95\x9c"
                                "b");
    EXPECT_EQ(app->tabs()[0].document.head, text::CharIndex(3)) << "the caret the press put stays";
    frame(*app, with(input::TextInput{"x"}));
    EXPECT_EQ(text_at(*app, 0), "a\xed\x95\x9c"
                                "bx");
}

TEST_F(CompositionInApp, AFindFieldsCompositionStaysOutOfTheDocument) {
    auto app = make_app({.files = {write_file("a.txt", "ab")}});
    frame(*app);
    frame(*app);
    const input::Point editor_caret = window_.text_input_at;
    frame(*app, press(input::Key::F, ctrl));
    frame(*app);
    frame(*app, with(input::CompositionUpdate{"\xed\x95\x9c", 1, 0}));
    frame(*app);
    EXPECT_EQ(app->editor().composition, "");
    // The editor's caret is at the start of its line; the field's follows the field's left edge.
    EXPECT_NE(window_.text_input_at.x, editor_caret.x)
        << "the input method's window is at the field";
    frame(*app, with(input::CompositionCommit{"\xed\x95\x9c"}));
    frame(*app, press(input::Key::Tab, ctrl));
    frame(*app);
    EXPECT_EQ(text_at(*app, 0), "ab");
    EXPECT_EQ(window_.input_method_resets, 0);
}

TEST_F(CompositionInApp, ACommitIsOneUndoStep) {
    auto app = make_app();
    frame(*app);
    frame(*app, with(input::TextInput{"a "}));
    frame(*app, press(input::Key::Left, {}));
    frame(*app, press(input::Key::Right, {})); // ends the typing run
    frame(*app, with(input::CompositionUpdate{"\xe3\x81\xab", 1, 0}));
    frame(*app, with(input::CompositionCommit{"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"}));
    EXPECT_EQ(text_at(*app, 0), "a \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");
    frame(*app, press(input::Key::Z, ctrl));
    EXPECT_EQ(text_at(*app, 0), "a ");
}

} // namespace
} // namespace tovrin::app
