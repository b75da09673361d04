// The Edit menu's text commands in the App: when they are enabled, what F5 does, and that
// each is one undo step on the current document.

#include "app/commands/commands.h"
#include "editor/editor_state.h"
#include "platform/oneshot.h"
#include "pointer_fixture.h"

namespace tovrin::app {
namespace {

using LineToolCommands = PointerTest;

// The display is 960 wide, so this point lies 21 in from the right edge and 21 down from the top;
// a click there opens the settings page.
const ImVec2 gear{960 - 21, 21};

doc::Document& current_document(App& app) {
    return app.tabs().current_tab().document;
}

TEST_F(LineToolCommands, AreEnabledOnALoadedDocumentAndTheCaseOnesNeedASelection) {
    // `without_selection` is the state expected with only a caret. With a selection on the loaded
    // tab each row must be enabled, and on the loading tab none may be, whatever the value here.
    const struct {
        CommandId id;
        bool without_selection;
    } cases[] = {
        {CommandId::Uppercase, false},
        {CommandId::Lowercase, false},
        {CommandId::TitleCase, false},
        {CommandId::SortLinesAscending, true},
        {CommandId::SortLinesDescending, true},
        {CommandId::RemoveDuplicateLines, true},
        {CommandId::RemoveEmptyLines, true},
        {CommandId::TrimTrailingSpaces, true},
        {CommandId::TimeDate, true},
        {CommandId::DuplicateLine, true},
    };
    auto app = make_app();
    current_document(*app).replace(text::CharIndex(), text::CharIndex(), "b\na",
                                   doc::EditKind::Other);
    // The sender stays in scope and sends nothing, so the second tab goes on loading for the whole
    // test.
    auto [sender, receiver] = platform::make_oneshot<doc::LoadResult>();
    app->add_tab(doc::Document(2),
                 doc::Loader{.result = platform::Worker<doc::LoadResult>(std::move(receiver))});
    for (const auto& c : cases) {
        const Command& tested = command(c.id);
        app->tabs().set_current(0);
        current_document(*app).anchor = current_document(*app).head;
        EXPECT_EQ(tested.enabled(*app), c.without_selection) << tested.label;
        // Anchor 0 makes a selection only because the head stands behind the inserted text; with
        // both at 0 the case commands would stay disabled.
        current_document(*app).anchor = text::CharIndex();
        EXPECT_TRUE(tested.enabled(*app)) << tested.label << " with a selection";
        app->tabs().set_current(1);
        EXPECT_FALSE(tested.enabled(*app)) << tested.label << " while the file loads";
    }
}

TEST_F(LineToolCommands, F5InsertsTheTimeExceptOnTheSettingsPageAndIsTakenEitherWay) {
    auto app = make_app();
    frame(*app);
    input::InputFrame input = frame(*app, press(input::Key::F5, {}));
    EXPECT_EQ(current_document(*app).text().to_string(), "09:07 03.02.2026");
    EXPECT_FALSE(input.consume_key(input::Key::F5, {}));

    click(*app, gear);
    ASSERT_TRUE(app->settings_page_shown());
    // The key is taken here too but must not insert: a second stamp would lengthen the text of the
    // tab behind the page.
    input = frame(*app, press(input::Key::F5, {}));
    EXPECT_EQ(current_document(*app).text().to_string(), "09:07 03.02.2026");
    EXPECT_FALSE(input.consume_key(input::Key::F5, {})) << "no widget of the page sees it";
}

TEST_F(LineToolCommands, EachIsOneUndoStepAndAskForTheEditor) {
    const struct {
        CommandId id;
        const char* after;
    } cases[] = {
        {CommandId::Uppercase, "B\nA"},
        {CommandId::TitleCase, "B\nA"},
        {CommandId::SortLinesAscending, "a\nb"},
        {CommandId::TimeDate, "09:07 03.02.2026"},
    };
    for (const auto& c : cases) {
        // A new App for each case keeps the undo history and focus request of one command from
        // counting for the next.
        auto app = make_app();
        doc::Document& document = current_document(*app);
        document.replace(text::CharIndex(), text::CharIndex(), "b\na", doc::EditKind::Other);
        document.mark_saved();
        // Selects the whole text, from 0 to the head behind the a. The time and date therefore
        // replace it instead of being added to it.
        document.anchor = text::CharIndex();
        ASSERT_TRUE(run_command(*app, c.id)) << command(c.id).label;
        EXPECT_EQ(document.text().to_string(), c.after) << command(c.id).label;
        EXPECT_TRUE(app->editor().focus_requested()) << command(c.id).label;
        // The text was marked saved just before the command, so one undo makes it clean only if
        // the command was one step; after two steps it would still be dirty.
        document.undo();
        EXPECT_FALSE(document.is_dirty()) << command(c.id).label;
    }
}

TEST_F(LineToolCommands, ALineToolThatChangesNothingLeavesTheDocumentClean) {
    auto app = make_app();
    doc::Document& document = current_document(*app);
    document.replace(text::CharIndex(), text::CharIndex(), "a\nb", doc::EditKind::Other);
    document.mark_saved();
    // The lines are in order already. The command still counts as run but must add no undo step:
    // the one on the stack is the insertion above.
    EXPECT_TRUE(run_command(*app, CommandId::SortLinesAscending));
    EXPECT_FALSE(document.is_dirty());
    EXPECT_EQ(document.undo_stack().size(), 1u);
}

} // namespace
} // namespace tovrin::app
