// Spell checking in the window, through a checker over a small word list.

#include "../support/word_list_checker.h"
#include "app/commands/commands.h"
#include "app/commands/context_menu.h"
#include "app_fixture.h"
#include "persist/settings_state.h"
#include "text/utf8.h"
#include "ui/paint_drawing.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace tovrin::app {
namespace {

using namespace std::chrono_literals;
using test_support::WordListChecker;

// Gives every app a checker that knows five words, so any other word, such as "teh", counts as
// misspelt. Tests look at the result from two sides: the colours in the drawn frame tell what is
// marked, and the log tells which words the checker was asked about.
class SpellingTest : public AppTest {
protected:
    SpellingTest() {
        adjust_environment_ = [this](AppEnvironment& env) {
            // Each checker the app opens writes to the same log, which the test keeps its own
            // pointer to.
            env.open_spell_checker = [this] {
                return std::make_unique<WordListChecker>(
                    std::set<std::string, std::less<>>{"the", "cat", "sat", "on", "mat"}, log_);
            };
        };
    }

    // Frames until no words are left to check; the last one paints with every answer in.
    void settle(App& app) {
        // Draws before asking, because it is the frame that finds the words on screen; asked
        // first, checking() could be false simply because nothing had been looked at yet. The
        // limit of 2000 rounds keeps a checker that never answers from hanging the test.
        for (int i = 0; i < 2000; ++i) {
            frame(app);
            if (!app.spelling().checking()) {
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "the spell checker never answered";
    }

    // Some shape of the last frame is in the theme's spelling-error colour.
    static bool underlined() {
        // The colour must come from the same set the app paints with, or no vertex would ever
        // match.
        const ImU32 error = ui::to_draw_colour(editor::editor_colours(false).spelling_error);
        // Null before anything has been rendered, which the loop's condition turns into no
        // underline.
        const ImDrawData* data = ImGui::GetDrawData();
        for (int i = 0; data != nullptr && i < data->CmdListsCount; ++i) {
            for (const ImDrawVert& vertex : data->CmdLists[i]->VtxBuffer) {
                // One vertex of exactly this colour is enough. The soft edge of a smoothed line
                // has vertices with the same colour but no opacity, and those do not match.
                if (vertex.col == error) {
                    return true;
                }
            }
        }
        return false;
    }

    // The top of the highest wavy line of the last frame, if any.
    static std::optional<float> wave_top() {
        const ImU32 error = ui::to_draw_colour(editor::editor_colours(false).spelling_error);
        const ImDrawData* data = ImGui::GetDrawData();
        std::optional<float> top;
        for (int i = 0; data != nullptr && i < data->CmdListsCount; ++i) {
            for (const ImDrawVert& vertex : data->CmdLists[i]->VtxBuffer) {
                if (vertex.col == error) {
                    // The first match is compared with itself, later ones with the smallest so
                    // far. Heights grow downwards, so matches at 40 and 38 give 38, the upper one.
                    top = std::min(top.value_or(vertex.pos.y), vertex.pos.y);
                }
            }
        }
        return top;
    }

    // At the start, the caret and the view staying there.
    static void type_text(App& app, const std::string& text) {
        doc::Document& document = app.tabs().current_tab().document;
        // Replacing an empty range at 0 inserts, so earlier text is kept and pushed along: "teh "
        // typed into "the cat sat" gives "teh the cat sat".
        document.replace(text::CharIndex(), text::CharIndex(), text, doc::EditKind::Typing);
        document.anchor = document.head = text::CharIndex();
    }

    std::shared_ptr<WordListChecker::Log> log_ = std::make_shared<WordListChecker::Log>();
};

TEST_F(SpellingTest, AMisspelledWordOnScreenIsUnderlinedAndOneFarBelowIsNeverChecked) {
    auto app = make_app();
    std::string text = "the cat sat on teh mat\n";
    // Enough empty lines to put the last word far outside the view.
    for (int i = 0; i < 5000; ++i) {
        text += "\n";
    }
    // "farr" is not in the list either, so it would be asked about and marked if the app checked
    // the whole text.
    type_text(*app, text + "farr");
    settle(*app);
    EXPECT_TRUE(underlined());
    EXPECT_TRUE(log_->was_asked("teh"));
    EXPECT_FALSE(log_->was_asked("farr"));

    // The cache answers from now on: more frames ask nothing.
    const std::size_t asked = log_->count();
    frame(*app);
    frame(*app);
    EXPECT_TRUE(underlined());
    EXPECT_EQ(log_->count(), asked);
}

TEST_F(SpellingTest, CorrectWordsAreNotUnderlinedAndAnEditTakesTheMarkAway) {
    auto app = make_app();
    type_text(*app, "the cat sat");
    settle(*app);
    EXPECT_FALSE(underlined());
    type_text(*app, "teh ");
    settle(*app);
    EXPECT_TRUE(underlined());
    doc::Document& document = app->tabs().current_tab().document;
    // Takes out characters 0 to 3, the misspelt word and the space after it, leaving the text as
    // it was.
    document.replace(text::CharIndex(), text::CharIndex(4), "", doc::EditKind::Typing);
    // A single frame and no settling: the mark has to go together with its word, without waiting
    // for the checker.
    frame(*app);
    EXPECT_FALSE(underlined());
}

// A line taken out and put back far above a misspelling: the mark moves with its word.
TEST_F(SpellingTest, AnEditAboveAMisspellingMovesItsMarkWithTheWord) {
    auto app = make_app();
    const std::string line = "the cat sat on the mat the cat\n";
    // Five lines of known words put the misspelling on the sixth. As "teh" is the one unknown word
    // in the text, the highest wave is the one under it.
    type_text(*app, line + line + line + line + line + "the teh mat\n" + line);
    settle(*app);
    const std::optional<float> before = wave_top();
    ASSERT_TRUE(before);
    doc::Document& document = app->tabs().current_tab().document;
    // Positions count characters, not bytes, hence the conversion. The 31 characters removed
    // include the line break, so the word moves up by exactly one line.
    document.replace(text::CharIndex(), text::CharIndex() + text::utf8::count_chars(line), "",
                     doc::EditKind::Other);
    settle(*app);
    const std::optional<float> moved = wave_top();
    ASSERT_TRUE(moved);
    EXPECT_LT(*moved, *before);
    document.replace(text::CharIndex(), text::CharIndex(), line, doc::EditKind::Other);
    // Puts the caret back at the start so that the view does not follow the edit; a scrolled view
    // would change the height compared below.
    document.anchor = document.head = text::CharIndex();
    settle(*app);
    // An exact comparison: the same text in the same view must put the mark at the very same
    // height.
    EXPECT_EQ(wave_top(), before);
}

TEST_F(SpellingTest, OnForUntitledAndTextFilesOffForOthersAndTheMenuTurnsItOver) {
    auto app = make_app();
    EXPECT_TRUE(app->spelling_checked()) << "untitled";
    app->open_path(write_file("notes.txt", "teh cat"));
    settle(*app);
    EXPECT_TRUE(app->spelling_checked());
    EXPECT_TRUE(underlined());

    // Uses a different unknown word from the first file, so the log can tell which of the two tabs
    // a question came from.
    app->open_path(write_file("main.cpp", "teh dgo"));
    settle(*app);
    EXPECT_FALSE(app->spelling_checked());
    EXPECT_FALSE(command(CommandId::CheckSpelling).checked(*app));
    EXPECT_FALSE(underlined());
    EXPECT_FALSE(log_->was_asked("dgo")) << "nothing of an unchecked tab is checked";

    // The command acts on the current tab and overrides what the file's type decided.
    ASSERT_TRUE(run_command(*app, CommandId::CheckSpelling));
    EXPECT_TRUE(command(CommandId::CheckSpelling).checked(*app));
    settle(*app);
    EXPECT_TRUE(underlined());
    EXPECT_TRUE(log_->was_asked("dgo"));

    // The toggle belonged to that tab alone.
    run_command(*app, CommandId::PreviousTab);
    // Turns checking off in the text file, where it was on. Both tabs now differ from their
    // defaults, so going back to the other one shows that each keeps its own choice.
    ASSERT_TRUE(run_command(*app, CommandId::CheckSpelling));
    settle(*app);
    EXPECT_FALSE(underlined());
    run_command(*app, CommandId::NextTab);
    settle(*app);
    EXPECT_TRUE(underlined());
}

TEST_F(SpellingTest, TheSettingTurnsItOffForUntitledTabs) {
    auto app = make_app();
    // Changed before any text exists, so the count of 0 below covers the whole life of the text.
    app->settings().live.spell_check = false;
    type_text(*app, "teh cat");
    settle(*app);
    EXPECT_FALSE(app->spelling_checked());
    EXPECT_FALSE(underlined());
    EXPECT_EQ(log_->count(), 0u);
}

TEST_F(SpellingTest, WithoutASpellCheckerNothingIsSaidOrUnderlined) {
    // Replaces the fixture's adjustment altogether, and has to do so before the app is made.
    adjust_environment_ = [](AppEnvironment& env) {
        // A null pointer is how the environment says that there is no checker. The type is written
        // out so that the lambda returns the interface's pointer.
        env.open_spell_checker = [] { return std::unique_ptr<platform::SpellChecker>(); };
    };
    auto app = make_app();
    type_text(*app, "teh cat");
    // Must also end without a checker: if the words were still counted as waiting, this would run
    // into its limit and fail.
    settle(*app);
    EXPECT_FALSE(app->spelling().available());
    EXPECT_FALSE(underlined());
    EXPECT_FALSE(app->notice());
}

// The context menu's word: the marked misspelling under the pointer, with the checker's
// suggestions; a correct word gives none.
TEST_F(SpellingTest, TheWordUnderThePointerComesWithTheCheckersSuggestions) {
    auto app = make_app();
    type_text(*app, "the cat sat on teh mat");
    settle(*app);
    const doc::Document& document = app->tabs().current_tab().document;
    const WordSuggestionSource& source = app->word_suggestions();
    // The source is a callable that may be empty, so it is tested before it is called.
    ASSERT_TRUE(source.at);
    // Character 16 is the "e" of "teh", inside the word and not at its edge.
    const auto word = source.at(document, text::CharIndex(16));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text, "teh");
    // The end is one past the last letter: "the cat sat on " takes up 15 characters, and the word
    // fills 15, 16 and 17.
    EXPECT_EQ(word->word, (text::CharRange{text::CharIndex(15), text::CharIndex(18)}));
    EXPECT_EQ(word->suggestions, std::vector<std::string>{"the"});
    EXPECT_FALSE(source.at(document, text::CharIndex(5))) << "cat is spelt right";
}

} // namespace
} // namespace tovrin::app
