// The go-to-line question: what its text means, and the jump it makes through the App.

#include "app/commands/commands.h"
#include "app/dialogs/go_to_line.h"
#include "app_fixture.h"
#include "editor/editor_state.h"

#include <algorithm>

namespace tovrin::app {
namespace {

// Lines are typed from 1 but returned from 0, so with ten lines "10" gives 9 and "11" gives
// nothing. Blanks around the number and a single plus sign are accepted. The last case is 2^64,
// one more than 64 bits can hold: it must be refused, not wrap round to a small number.
TEST(GoToLine, TheTextNamesALineFromOneToTheLineCount) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> line;
    };
    for (const Case& c :
         {Case{"10", 9}, Case{"1", 0}, Case{"+7", 6}, Case{" 7\t", 6}, Case{"11", {}},
          Case{"0", {}}, Case{"-3", {}}, Case{"4x", {}}, Case{"", {}}, Case{"+", {}},
          Case{"++7", {}}, Case{"7 7", {}}, Case{"18446744073709551616", {}}}) {
        SCOPED_TRACE(c.text);
        const auto line = parse_line_number(c.text, text::LineIndex(10));
        EXPECT_EQ(line.has_value(), c.line.has_value());
        // Both must hold a value before either is read; a mismatch between them has already been
        // reported.
        if (line && c.line) {
            EXPECT_EQ(line->value, *c.line);
        }
    }
}

using GoToLineInApp = AppTest;

TEST_F(GoToLineInApp, CtrlGProposesTheCaretsLineAndGoJumpsOrShowsTheError) {
    auto app = make_app();
    doc::Document& document = app->tabs().current_tab().document;
    document.replace(text::CharIndex(), text::CharIndex(), "a\nb\nc\nd\ne\nf\ng\nh\ni\nj",
                     doc::EditKind::Other);
    // Each line is one letter and a line break, so the line with index n starts at 2n. Position 5
    // is just behind the c at 4, on index 2, which the dialog shows as 3.
    document.anchor = document.head = text::CharIndex(5); // in line 3
    // Drops the requests made so far, so that the count below comes from the Ctrl+G frame alone.
    window_.repaint_delays.clear();
    frame(*app, press(input::Key::G, ctrl));
    EXPECT_TRUE(std::ranges::count(window_.repaint_delays, std::chrono::milliseconds(0)) > 0)
        << "frames go on until the field has the keyboard";
    ASSERT_FALSE(app->dialogs().empty());
    auto* dialog = std::get_if<GoToLineDialog>(&app->dialogs().top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text, "3");
    for (int i = 0; i < 3; ++i) {
        frame(*app);
    }
    EXPECT_FALSE(dialog->focus_pending);
    EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the field took the keyboard";

    dialog->text = "11";
    app->answer_dialog(DialogAnswer::Go);
    ASSERT_FALSE(app->dialogs().empty()) << "a line that does not exist keeps the question";
    EXPECT_TRUE(std::get<GoToLineDialog>(app->dialogs().top()).error_shown);

    std::get<GoToLineDialog>(app->dialogs().top()).text = " 10 ";
    app->answer_dialog(DialogAnswer::Go);
    EXPECT_TRUE(app->dialogs().empty());
    EXPECT_EQ(document.head, text::CharIndex(18));
    EXPECT_EQ(document.anchor, text::CharIndex(18));
    EXPECT_TRUE(app->tabs().current_tab().view.take_reveal_request(document));
    EXPECT_TRUE(app->editor().focus_requested());
    input::InputFrame typed;
    typed.events.push_back({input::TextInput{"Z"}});
    frame(*app, std::move(typed));
    EXPECT_EQ(document.text().slice(text::CharIndex(18), text::CharIndex(20)), "Zj")
        << "the editor has the keyboard again, although the field had it in the last frame";
}

} // namespace
} // namespace tovrin::app
