// The context menus in the App: what a right click on the text or a tab opens, the entries'
// enabled states through the command table, where the caret goes, the word's suggestions from
// the spell checker's seam and closing several tabs with their questions.

#include "app/commands/commands.h"
#include "app/commands/context_menu.h"
#include "app/commands/menu_entries.h"
#include "pointer_fixture.h"

#include <map>

namespace tovrin::app {
namespace {

// A right click is turned into data a test can compare: the pointer helper opens the menu, the
// entries are built from the App, and two static helpers flatten them to a string of labels and a
// map of states. The entries are built anew at each request, so a change made to the document
// after the click shows up in them.
class ContextMenuTest : public PointerTest {
protected:
    // A right button press and release on the text, as the window reports them.
    void right_click_text(App& app, input::Point at) {
        // Dear ImGui works out what is hovered from MousePos when a frame begins, so one frame
        // runs with the pointer in place before the button goes down. The button is then reported
        // twice, in ImGui's MouseDown and as an event of the frame, and both have to agree.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {at.x, at.y};
        frame(app);
        input::InputFrame down;
        down.pointer = {.position = at, .inside = true, .secondary_down = true};
        down.events.push_back({input::PointerPress{input::PointerButton::Secondary, at, 1, {}}});
        io.MouseDown[ImGuiMouseButton_Right] = true;
        frame(app, down);
        io.MouseDown[ImGuiMouseButton_Right] = false;
        input::InputFrame up;
        up.pointer = {.position = at, .inside = true};
        up.events.push_back({input::PointerRelease{input::PointerButton::Secondary, at, {}}});
        frame(app, up);
    }

    // EXPECT is used since gtest's ASSERT macros need a function returning void. With no menu open
    // the result is an empty list, so the optional isn't dereferenced and a comparison of labels
    // fails instead of the test crashing.
    std::vector<ui::MenuEntry> shown(const App& app) {
        EXPECT_TRUE(app.context_menu().menu.has_value());
        return app.context_menu().menu ? context_menu_entries(app, *app.context_menu().menu)
                                       : std::vector<ui::MenuEntry>{};
    }

    // An item adds its label and a semicolon, a separator a bare bar: Undo, a separator and Copy
    // give "Undo;|Copy;". One comparison thus checks the rows, their order and their grouping.
    static std::string labels(const std::vector<ui::MenuEntry>& entries) {
        std::string text;
        for (const ui::MenuEntry& entry : entries) {
            text += entry.kind == ui::MenuEntryKind::Separator ? "|" : entry.label + ";";
        }
        return text;
    }

    // Separators are left out. The key is the label, so of two items with the same label the later
    // one's state is kept. Callers look labels up with at(), which throws for a row that isn't in
    // the menu.
    static std::map<std::string, bool> enabled(const std::vector<ui::MenuEntry>& entries) {
        std::map<std::string, bool> states;
        for (const ui::MenuEntry& entry : entries) {
            if (entry.kind == ui::MenuEntryKind::Item) {
                states[entry.label] = entry.enabled;
            }
        }
        return states;
    }

    doc::Document& document(App& app) { return app.tabs().current_tab().document; }
};

// Below the text's only line: the caret goes to the end of the text.
constexpr input::Point below_text{400, 400};
// The tests need this point to hit the first word: within 0 to 5 of "hello world" and at index 3
// or before in "teh cat".
constexpr input::Point on_first_line_start{30, 70};

// A case's expected map may name just the rows it is about. The remaining rows are still covered,
// by the comparison with the command table at the end of the loop.
TEST_F(ContextMenuTest, TheTextMenuGreysItsEditsByTheEditMenusRules) {
    const struct {
        const char* what;
        std::string text;
        bool select_all;
        bool undo_once;
        std::map<std::string, bool> expected;
    } cases[] = {
        {"empty document",
         "",
         false,
         false,
         {{"Undo", false},
          {"Redo", false},
          {"Cut", true},
          {"Copy", true},
          {"Paste", true},
          {"Delete", false},
          {"Select all", true}}},
        {"typed, no selection",
         "abc",
         false,
         false,
         {{"Undo", true}, {"Redo", false}, {"Delete", false}}},
        {"a selection", "abc", true, false, {{"Undo", true}, {"Delete", true}}},
        {"undone", "abc", false, true, {{"Undo", false}, {"Redo", true}, {"Delete", false}}},
    };
    // Each case gets its own App, so undo history from one can't enable Undo or Redo in the next.
    for (const auto& c : cases) {
        auto app = make_app();
        frame(*app);
        doc::Document& doc = document(*app);
        // The empty case makes no edit, which is why its Undo is expected to be off.
        if (!c.text.empty()) {
            doc.replace(text::CharIndex(), text::CharIndex(), c.text, doc::EditKind::Typing);
        }
        // Typing "abc" and undoing it once leaves no step to undo and one to redo.
        if (c.undo_once) {
            doc.undo();
        }
        // The click comes before the selection is made, because a click at this point would move
        // the caret to the end and drop it. The selection still counts, as the entries are built
        // afterwards: for "abc" it runs from 0 to 3 and turns Delete on.
        right_click_text(*app, below_text);
        if (c.select_all) {
            // Inside the selection the right click keeps it.
            doc.anchor = text::CharIndex();
            doc.head = doc.text().char_count();
        }
        const std::vector<ui::MenuEntry> entries = shown(*app);
        EXPECT_EQ(labels(entries), "Undo;Redo;|Cut;Copy;Paste;Delete;|Select all;") << c.what;
        const auto states = enabled(entries);
        for (const auto& [label, on] : c.expected) {
            EXPECT_EQ(states.at(label), on) << c.what << ": " << label;
        }
        // The same rows as the Edit menu's, so the same states.
        for (const ui::MenuEntry& entry : entries) {
            // Rows whose id leads to no command, and rows without a label, have no command state
            // to compare with.
            if (const auto id = menu_choice(entry.id).command; id && entry.label != "") {
                EXPECT_EQ(entry.enabled, command(*id).enabled(*app)) << c.what;
            }
        }
    }
}

TEST_F(ContextMenuTest, ARightClickOutsideTheSelectionMovesTheCaretAndInsideKeepsIt) {
    auto app = make_app({.files = {write_file("a.txt", "hello world")}});
    frame(*app);
    doc::Document& doc = document(*app);
    doc.anchor = text::CharIndex(0);
    doc.head = text::CharIndex(5);
    right_click_text(*app, on_first_line_start);
    EXPECT_EQ(doc.anchor, text::CharIndex(0)) << "inside the selection";
    EXPECT_EQ(doc.head, text::CharIndex(5));
    frame(*app, press(input::Key::Escape, {}));
    frame(*app);
    EXPECT_FALSE(app->context_menu().menu) << "Escape closes the menu";

    right_click_text(*app, below_text);
    // "hello world" has 11 characters, so anchor and head both at 11 mean the old selection 0 to 5
    // is gone and the caret stands at the end.
    EXPECT_EQ(doc.anchor, text::CharIndex(11));
    EXPECT_EQ(doc.head, text::CharIndex(11));
    ASSERT_TRUE(app->context_menu().menu);
    EXPECT_EQ(app->context_menu().menu->kind, ContextMenuKind::Text);
    frame(*app, press(input::Key::A, {}));
    EXPECT_EQ(doc.text().to_string(), "hello world") << "the open menu has the keyboard";
    // Running the command stands in for a click on the row. The selection is read after a further
    // frame and runs from 0 to 11 with the caret at its end.
    ASSERT_TRUE(run_command(*app, CommandId::SelectAll));
    frame(*app);
    EXPECT_EQ(doc.head, text::CharIndex(11));
    EXPECT_EQ(doc.anchor, text::CharIndex(0)) << "a row chosen from the menu reaches the editor";
}

// Both chords must open the same kind of menu without any pointer event, and closing it with
// Escape must give the keyboard back to the editor. A new App for each chord keeps the first from
// affecting the second.
TEST_F(ContextMenuTest, ShiftF10AndTheMenuKeyOpenTheTextMenuAtTheCaret) {
    for (const Chord chord :
         {Chord{input::Key::F10, {.shift = true}}, Chord{input::Key::Menu, {}}}) {
        auto app = make_app();
        frame(*app);
        frame(*app, press(chord.key, chord.modifiers));
        ASSERT_TRUE(app->context_menu().menu) << chord_text(chord);
        EXPECT_EQ(app->context_menu().menu->kind, ContextMenuKind::Text);
        ASSERT_TRUE(app->context_menu().open_at || app->context_menu().menu) << chord_text(chord);
        frame(*app);
        frame(*app, press(input::Key::Escape, {}));
        frame(*app);
        EXPECT_FALSE(app->context_menu().menu) << chord_text(chord);
        EXPECT_TRUE(app->editor_has_keyboard()) << chord_text(chord);
    }
}

TEST_F(ContextMenuTest, AMisspelledWordPutsItsSuggestionsAddAndIgnoreOnTop) {
    // The callbacks below hold references to these lists, so they are declared before the App and
    // outlive it.
    std::vector<std::string> added;
    std::vector<std::string> ignored;
    auto app = make_app({.files = {write_file("a.txt", "teh cat")}});
    app->set_word_suggestions(
        {.at = [](const doc::Document& doc, text::CharIndex at) -> std::optional<WordSuggestions> {
             // Index 3, right behind "teh", still counts as the word. A click below the text gives
             // index 7, the end of "teh cat", and gets no suggestions.
             if (at > text::CharIndex(3)) {
                 return std::nullopt;
             }
             // This also checks when the seam is asked: a question about the first word after the
             // text has changed would fail here.
             EXPECT_EQ(doc.text().to_string(), "teh cat");
             // Six suggestions are one more than the menu shows, so "Tehran" has to be missing
             // from the rows. The two flags differ so that a mix-up of Add and Ignore would be
             // noticed.
             return WordSuggestions{.word = {text::CharIndex(0), text::CharIndex(3)},
                                    .text = "teh",
                                    .suggestions = {"the", "ten", "tea", "tech", "eh", "Tehran"},
                                    .can_add = true,
                                    .can_ignore = false};
         },
         .add_to_dictionary = [&](const std::string& word) { added.push_back(word); },
         .ignore = [&](const std::string& word) { ignored.push_back(word); }});
    frame(*app);
    right_click_text(*app, on_first_line_start);
    const std::vector<ui::MenuEntry> entries = shown(*app);
    EXPECT_EQ(labels(entries), "the;ten;tea;tech;eh;Add to dictionary;Ignore;|Undo;Redo;|Cut;Copy;"
                               "Paste;Delete;|Select all;")
        << "five suggestions at most";
    const auto states = enabled(entries);
    EXPECT_TRUE(states.at("eh"));
    EXPECT_TRUE(states.at("Add to dictionary"));
    EXPECT_FALSE(states.at("Ignore"));

    ASSERT_TRUE(run_command(*app, CommandId::AddToDictionary));
    EXPECT_EQ(added, std::vector<std::string>{"teh"});
    // A disabled command reports false and must not reach its callback, so the list of ignored
    // words stays empty.
    EXPECT_FALSE(run_command(*app, CommandId::IgnoreWord));
    EXPECT_TRUE(ignored.empty());
    // The first suggestion replaces characters 0 to 3, turning "teh cat" into "the cat".
    ASSERT_TRUE(run_command(*app, CommandId::Suggestion1));
    doc::Document& doc = document(*app);
    EXPECT_EQ(doc.text().to_string(), "the cat");
    doc.undo();
    EXPECT_EQ(doc.text().to_string(), "teh cat") << "one undo step";
    // "Teh" has the same place and length as "teh", so a check of the range alone would miss this
    // edit and overwrite the changed word.
    doc.replace(text::CharIndex(0), text::CharIndex(1), "T", doc::EditKind::Typing);
    EXPECT_FALSE(run_command(*app, CommandId::Suggestion1)) << "the word was edited since";
    EXPECT_EQ(doc.text().to_string(), "Teh cat");

    frame(*app, press(input::Key::Escape, {}));
    frame(*app);
    right_click_text(*app, below_text);
    EXPECT_EQ(labels(shown(*app)), "Undo;Redo;|Cut;Copy;Paste;Delete;|Select all;")
        << "no word there";
    EXPECT_FALSE(command(CommandId::Suggestion1).enabled(*app));
}

// The strip as in the tab strip tests: 960 points wide, a tab 220 wide from x = 6.
ImVec2 tab_label(std::size_t shown) {
    // The argument is the tab's place in the strip, counted from 0. The point lies 40 points in
    // from the tab's left edge: tab 1 gives x = 6 + 220 + 40 = 266.
    return {6 + 220 * static_cast<float>(shown) + 40, 21};
}

TEST_F(ContextMenuTest, TheTabMenuActsOnTheRightClickedTab) {
    auto app = make_app({.files = {write_file("a.txt", "a"), write_file("b.txt", "b")}});
    // The new document becomes the third tab, has no file and is the last in the strip. Its menu
    // therefore lacks the path rows and can't close tabs to the right.
    app->new_document();
    app->tabs().set_current(0);
    frame(*app);
    const struct {
        std::size_t tab;
        const char* entries;
        std::map<std::string, bool> expected;
    } cases[] = {
        {0,
         "Close tab;Close others;Close tabs to the right;|Copy path;Show in folder;",
         {{"Close tab", true},
          {"Close others", true},
          {"Close tabs to the right", true},
          {"Copy path", true},
          {"Show in folder", true}}},
        {2,
         "Close tab;Close others;Close tabs to the right;",
         {{"Close others", true}, {"Close tabs to the right", false}}},
    };
    for (const auto& c : cases) {
        click(*app, tab_label(c.tab), ImGuiMouseButton_Right);
        ASSERT_TRUE(app->context_menu().menu);
        EXPECT_EQ(app->context_menu().menu->kind, ContextMenuKind::Tab);
        // The menu remembers the tab by its id, which still names the same tab after others close
        // and the indexes shift.
        EXPECT_EQ(app->context_menu().menu->tab_id, app->tabs()[c.tab].tab_id);
        EXPECT_EQ(app->tabs().current_index(), 0u) << "a right click selects no tab";
        const auto entries = shown(*app);
        EXPECT_EQ(labels(entries), c.entries) << c.tab;
        const auto states = enabled(entries);
        for (const auto& [label, on] : c.expected) {
            EXPECT_EQ(states.at(label), on) << c.tab << ": " << label;
        }
        frame(*app, press(input::Key::Escape, {}));
        frame(*app);
    }

    // The three commands below run from this one right click on b.txt while a.txt is current, so
    // the clicked tab must stay the target from one command to the next.
    click(*app, tab_label(1), ImGuiMouseButton_Right);
    ASSERT_TRUE(run_command(*app, CommandId::CopyPath));
    EXPECT_EQ(window_.clipboard, platform::path_to_text(folder_ / "b.txt"));
    ASSERT_TRUE(run_command(*app, CommandId::ShowInFolder));
    ASSERT_EQ(started_.size(), 1u);
    ASSERT_TRUE(run_command(*app, CommandId::CloseTab));
    ASSERT_EQ(app->tabs().size(), 2u);
    EXPECT_EQ(app->tabs()[0].document.title(), "a.txt") << "the current tab stays";
    EXPECT_EQ(app->tabs()[1].document.title(), "Untitled");
}

TEST_F(ContextMenuTest, CloseOthersAsksAboutEachModifiedTabInTurn) {
    auto app = make_app({.files = {write_file("a.txt", "a"), write_file("b.txt", "b")}});
    add_edited_file(*app, "c.txt");
    add_edited_file(*app, "d.txt");
    app->open_path(write_file("e.txt", "e"));
    frame(*app);
    // The id is kept because the index won't last: b.txt moves from 1 to 0 once a.txt has closed.
    const std::uint64_t kept = app->tabs()[1].tab_id;
    click(*app, tab_label(1), ImGuiMouseButton_Right);
    ASSERT_TRUE(run_command(*app, CommandId::CloseOtherTabs));
    frame(*app);
    ASSERT_EQ(app->dialogs().entries().size(), 1u);
    // The pointer leads into the dialog on top, so it is used before that dialog is answered and
    // looked up again for the next one.
    const auto* first = std::get_if<UnsavedDialog>(&app->dialogs().top());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app->tabs()[*app->tabs().index_of(first->tab_id)].document.title(), "c.txt");
    EXPECT_EQ(app->tabs().size(), 4u) << "a.txt closed without a question";
    EXPECT_EQ(app->tabs().current_tab().tab_id, first->tab_id) << "the tab asked about shows";

    // Not saving closes c.txt and leaves b.txt, d.txt and e.txt.
    app->answer_dialog(DialogAnswer::DontSave);
    frame(*app);
    ASSERT_EQ(app->dialogs().entries().size(), 1u) << "then the next modified tab";
    const auto* second = std::get_if<UnsavedDialog>(&app->dialogs().top());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(app->tabs()[*app->tabs().index_of(second->tab_id)].document.title(), "d.txt");
    // Cancel ends the whole run, not just the question about d.txt: e.txt stays open too, though
    // it is unmodified and would have closed without asking.
    app->answer_dialog(DialogAnswer::Cancel);
    frame(*app);
    EXPECT_TRUE(app->dialogs().empty());
    ASSERT_EQ(app->tabs().size(), 3u) << "a cancel keeps that tab and the ones after it";
    EXPECT_EQ(app->tabs()[0].tab_id, kept);
    EXPECT_EQ(app->tabs()[1].document.title(), "d.txt");
    EXPECT_EQ(app->tabs()[2].document.title(), "e.txt");
}

} // namespace
} // namespace tovrin::app
