#include "app/commands/commands.h"
#include "app_fixture.h"
#include "find/find_ops.h"
#include "find/find_state.h"

namespace tovrin::app {
namespace {

constexpr Modifiers none{};
constexpr Modifiers shift{.shift = true};

class FindInApp : public AppTest {
protected:
    // One tab holding `text`, with the selection [anchor, head).
    std::unique_ptr<App> app_with(const std::string& text, std::uint64_t anchor,
                                  std::uint64_t head) {
        auto app = make_app({.files = {write_file("find.txt", text)}});
        frame(*app);
        Document& document = app->tabs().current_tab().document;
        document.anchor = CharIndex(anchor);
        document.head = CharIndex(head);
        return app;
    }

    static Selection selection(const App& app) {
        const Document& document = app.tabs().current_tab().document;
        return {document.anchor, document.head};
    }

    static Selection sel(std::uint64_t anchor, std::uint64_t head) {
        return {CharIndex(anchor), CharIndex(head)};
    }

    static std::string notice_text(const App& app) {
        return app.notice() ? app.notice()->text : std::string();
    }
};

TEST_F(FindInApp, CtrlFTakesTheSelectionAndF3StepsThroughTheMatches) {
    auto app = app_with("one two one two", 4, 7);
    InputFrame input = frame(*app, press(Key::F, ctrl));
    EXPECT_FALSE(input.consume_key(Key::F, ctrl));
    const find::FindState& find = app->find();
    EXPECT_TRUE(find.open);
    EXPECT_FALSE(find.replace_shown);
    EXPECT_EQ(find.query, "two");
    EXPECT_EQ(find.matches.size(), 2u);
    EXPECT_EQ(find::status_text(find, app->tabs().current_tab().document), "1 of 2");

    frame(*app); // the field takes the keyboard; keys wait for it until then
    frame(*app, press(Key::F3, none));
    EXPECT_EQ(selection(*app), sel(12, 15));
    frame(*app, press(Key::F3, none));
    EXPECT_EQ(selection(*app), sel(4, 7));
    EXPECT_EQ(notice_text(*app), "Search started again from the other end");
    // Shift+F3 runs only "Find previous", which wraps from the first match.
    frame(*app, press(Key::F3, shift));
    EXPECT_EQ(selection(*app), sel(12, 15));
}

TEST_F(FindInApp, F3WithoutAQueryOpensTheBar) {
    auto app = app_with("text", 0, 0);
    frame(*app, press(Key::F3, none));
    EXPECT_TRUE(app->find().open);
    EXPECT_TRUE(app->find().focus_field);
}

TEST_F(FindInApp, CtrlHShowsTheReplaceRowWhichCtrlFKeeps) {
    auto app = app_with("ab\nab", 0, 5);
    frame(*app, press(Key::H, ctrl));
    EXPECT_TRUE(app->find().open && app->find().replace_shown);
    EXPECT_EQ(app->find().query, ""); // the selection holds a line break
    frame(*app, press(Key::F, ctrl));
    EXPECT_TRUE(app->find().replace_shown);
}

TEST_F(FindInApp, TextTypedAfterCtrlFInTheSameFrameWaitsForTheField) {
    auto app = app_with("ab", 2, 2);
    frame(*app);
    InputFrame input;
    input.events = {{TextInput{"x"}, 1},
                    {KeyPress{.key = Key::F, .modifiers = ctrl}, 2},
                    {TextInput{"y"}, 3},
                    {KeyPress{.key = Key::Z, .modifiers = ctrl}, 4}};
    input = frame(*app, std::move(input));
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "abx");
    ASSERT_EQ(input.held.size(), 2u);
    EXPECT_EQ(std::get<TextInput>(input.held[0].data).text, "y");
    EXPECT_EQ(input.held_after_stroke, 2u);
    // Until the field has the keyboard, the frames' input keeps waiting.
    ASSERT_TRUE(app->find().focus_field);
    InputFrame later;
    later.events = {{TextInput{"z"}, 1}};
    later = frame(*app, std::move(later));
    EXPECT_TRUE(later.events.empty());
    EXPECT_EQ(later.held_after_stroke, 0u);
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "abx");
}

TEST_F(FindInApp, EscapeClosesTheBarKeepingTheMatchSelected) {
    auto app = app_with("one two three two", 0, 0);
    frame(*app, press(Key::F, ctrl));
    app->find().query = "two";
    frame(*app);
    frame(*app, press(Key::F3, none));
    frame(*app, press(Key::F3, none));
    ASSERT_EQ(selection(*app), sel(14, 17));
    InputFrame input = frame(*app, press(Key::Escape, none));
    EXPECT_FALSE(app->find().open);
    EXPECT_FALSE(input.consume_key(Key::Escape, none)) << "the editor would drop the selection";
    EXPECT_EQ(selection(*app), sel(14, 17));
}

TEST_F(FindInApp, EscapeClosesTheBarUnlessAQuestionIsPending) {
    auto app = app_with("a", 0, 0);
    frame(*app, press(Key::F, ctrl));
    frame(*app);
    frame(*app, press(Key::G, ctrl));
    ASSERT_FALSE(app->dialogs().empty());
    frame(*app, press(Key::Escape, none));
    EXPECT_TRUE(app->find().open);
    app->answer_dialog(DialogAnswer::Cancel);
    frame(*app, press(Key::Escape, none));
    EXPECT_FALSE(app->find().open);
    frame(*app);
    EXPECT_TRUE(app->find().matches.empty());
}

} // namespace
} // namespace tovrin::app
