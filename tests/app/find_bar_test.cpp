/*
 * Drives the find bar through the App: a test opens a tab with known text, sends key presses one
 * frame at a time, then reads the find state, the document's selection and the input that the
 * frame hands back. A key the App has handled is gone from that input, so a false from consume_key
 * shows that no later reader gets it. Frames matter: after the bar opens, its field takes the
 * keyboard only in a later frame, and input is held until then.
 */
#include "app/commands/commands.h"
#include "app_fixture.h"
#include "find/find_ops.h"
#include "find/find_state.h"

namespace tovrin::app {
namespace {

constexpr input::Modifiers none{};
constexpr input::Modifiers shift{.shift = true};

class FindInApp : public AppTest {
protected:
    // One tab holding `text`, with the selection [anchor, head).
    std::unique_ptr<App> app_with(const std::string& text, std::uint64_t anchor,
                                  std::uint64_t head) {
        auto app = make_app({.files = {write_file("find.txt", text)}});
        frame(*app);
        doc::Document& document = app->tabs().current_tab().document;
        // The ends go straight into the document, so callers must pass positions that lie within
        // `text`.
        document.anchor = text::CharIndex(anchor);
        document.head = text::CharIndex(head);
        return app;
    }

    // The anchor stays first even when the head lies before it, so an expected value must keep
    // that order too.
    static doc::Selection selection(const App& app) {
        const doc::Document& document = app.tabs().current_tab().document;
        return {document.anchor, document.head};
    }

    static doc::Selection sel(std::uint64_t anchor, std::uint64_t head) {
        return {text::CharIndex(anchor), text::CharIndex(head)};
    }

    // No notice gives an empty string, so a failed comparison prints text and nothing absent is
    // dereferenced.
    static std::string notice_text(const App& app) {
        return app.notice() ? app.notice()->text : std::string();
    }
};

TEST_F(FindInApp, CtrlFTakesTheSelectionAndF3StepsThroughTheMatches) {
    auto app = app_with("one two one two", 4, 7);
    input::InputFrame input = frame(*app, press(input::Key::F, ctrl));
    EXPECT_FALSE(input.consume_key(input::Key::F, ctrl));
    const find::FindState& find = app->find();
    EXPECT_TRUE(find.open);
    EXPECT_FALSE(find.replace_shown);
    EXPECT_EQ(find.query, "two");
    // The matches are [4, 7) and [12, 15); the selection is the first of them, hence "1 of 2".
    EXPECT_EQ(find.matches.size(), 2u);
    EXPECT_EQ(find::status_text(find, app->tabs().current_tab().document), "1 of 2");

    frame(*app); // the field takes the keyboard; keys wait for it until then
    frame(*app, press(input::Key::F3, none));
    EXPECT_EQ(selection(*app), sel(12, 15));
    // No match follows the one at 12, so the search wraps to 4 and says so in a notice.
    frame(*app, press(input::Key::F3, none));
    EXPECT_EQ(selection(*app), sel(4, 7));
    EXPECT_EQ(notice_text(*app), "Search started again from the other end");
    // Shift+F3 runs only "Find previous", which wraps from the first match.
    frame(*app, press(input::Key::F3, shift));
    EXPECT_EQ(selection(*app), sel(12, 15));
}

TEST_F(FindInApp, F3WithoutAQueryOpensTheBar) {
    auto app = app_with("text", 0, 0);
    frame(*app, press(input::Key::F3, none));
    EXPECT_TRUE(app->find().open);
    EXPECT_TRUE(app->find().focus_field);
}

TEST_F(FindInApp, CtrlHShowsTheReplaceRowWhichCtrlFKeeps) {
    auto app = app_with("ab\nab", 0, 5);
    frame(*app, press(input::Key::H, ctrl));
    EXPECT_TRUE(app->find().open && app->find().replace_shown);
    EXPECT_EQ(app->find().query, ""); // the selection holds a line break
    frame(*app, press(input::Key::F, ctrl));
    EXPECT_TRUE(app->find().replace_shown);
}

TEST_F(FindInApp, TextTypedAfterCtrlFInTheSameFrameWaitsForTheField) {
    auto app = app_with("ab", 2, 2);
    frame(*app);
    input::InputFrame input;
    // The second value of each event numbers its stroke. Ctrl+F is stroke 2: the x before it
    // reaches the document, while the y and Ctrl+Z after it are held. Had Ctrl+Z run on the
    // document, it would have undone the x.
    input.events = {{input::TextInput{"x"}, 1},
                    {input::KeyPress{.key = input::Key::F, .modifiers = ctrl}, 2},
                    {input::TextInput{"y"}, 3},
                    {input::KeyPress{.key = input::Key::Z, .modifiers = ctrl}, 4}};
    input = frame(*app, std::move(input));
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "abx");
    ASSERT_EQ(input.held.size(), 2u);
    EXPECT_EQ(std::get<input::TextInput>(input.held[0].data).text, "y");
    EXPECT_EQ(input.held_after_stroke, 2u);
    // Until the field has the keyboard, the frames' input keeps waiting.
    ASSERT_TRUE(app->find().focus_field);
    input::InputFrame later;
    later.events = {{input::TextInput{"z"}, 1}};
    later = frame(*app, std::move(later));
    EXPECT_TRUE(later.events.empty());
    // 0 lies before stroke 1, so the whole frame is held and not just its tail.
    EXPECT_EQ(later.held_after_stroke, 0u);
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "abx");
}

TEST_F(FindInApp, EscapeClosesTheBarKeepingTheMatchSelected) {
    auto app = app_with("one two three two", 0, 0);
    frame(*app, press(input::Key::F, ctrl));
    // The query is set without typing, and the frame after it lets the bar take it up before F3.
    // From the caret at 0 the two presses select [4, 7) and then [14, 17).
    app->find().query = "two";
    frame(*app);
    frame(*app, press(input::Key::F3, none));
    frame(*app, press(input::Key::F3, none));
    ASSERT_EQ(selection(*app), sel(14, 17));
    input::InputFrame input = frame(*app, press(input::Key::Escape, none));
    EXPECT_FALSE(app->find().open);
    EXPECT_FALSE(input.consume_key(input::Key::Escape, none))
        << "the editor would drop the selection";
    EXPECT_EQ(selection(*app), sel(14, 17));
}

TEST_F(FindInApp, EscapeClosesTheBarUnlessAQuestionIsPending) {
    auto app = app_with("a", 0, 0);
    frame(*app, press(input::Key::F, ctrl));
    frame(*app);
    // Ctrl+G raises a question, which comes before the bar: Escape may close the bar only once
    // that question is answered.
    frame(*app, press(input::Key::G, ctrl));
    ASSERT_FALSE(app->dialogs().empty());
    frame(*app, press(input::Key::Escape, none));
    EXPECT_TRUE(app->find().open);
    app->answer_dialog(DialogAnswer::Cancel);
    frame(*app, press(input::Key::Escape, none));
    EXPECT_FALSE(app->find().open);
    frame(*app);
    EXPECT_TRUE(app->find().matches.empty());
}

} // namespace
} // namespace tovrin::app
