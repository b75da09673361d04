/*
 * Checks the command table from three sides: what a key press does to a running App, whether each
 * chord and menu hint leads to its own row, and what happens to presses that run nothing. Key
 * presses go in as events of a frame. The input that comes back shows whether the App took them,
 * because consume_key still finds a press that was left alone. The table tests compare rows by
 * address, so a different row with equal content would not pass. The last tests cover presses that
 * meet a dialog, either one already open or one that an earlier press of the same frame opened.
 */
#include "app/commands/commands.h"
#include "app/commands/context_menu.h"
#include "app/commands/menu_entries.h"
#include "app_fixture.h"
#include "editor/editor_state.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

#include <algorithm>
#include <functional>
#include <imgui_internal.h>
#include <set>

namespace tovrin::app {
namespace {

constexpr input::Modifiers none{};
constexpr input::Modifiers ctrl_alt{.ctrl = true, .alt = true};

// One row of the table below: where to start, what to press and the state expected afterwards. Tab
// count, current tab and zoom are checked for every row, so a shortcut that also changes something
// it should leave alone fails too.
struct ShortcutCase {
    const char* name;
    input::Key key;
    input::Modifiers modifiers;
    // Tabs before the press: three files, the second current, unless said otherwise.
    std::size_t current_before;
    std::size_t tabs_after;
    std::size_t current_after;
    std::uint32_t zoom_after;
};

class Shortcuts : public AppTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcuts, RunTheirCommandAndConsumeThePress) {
    const ShortcutCase& c = GetParam();
    auto app = make_app(
        {.files = {write_file("1.txt", "1"), write_file("2.txt", "2"), write_file("3.txt", "3")}});
    // The last file opened is current after the start, so the starting tab is set here. The frame
    // that follows lets the App settle before the press arrives.
    app->tabs().set_current(c.current_before);
    frame(*app);

    input::InputFrame input = frame(*app, press(c.key, c.modifiers));

    EXPECT_EQ(app->tabs().size(), c.tabs_after);
    EXPECT_EQ(app->tabs().current_index(), c.current_after);
    EXPECT_EQ(app->settings().live.zoom, c.zoom_after);
    // consume_key reports whether the press was still in the input; false means the App had
    // already taken it.
    EXPECT_FALSE(input.consume_key(c.key, c.modifiers)) << "no widget sees the press";
}

// Positions count from 0. Ctrl+W on tab 1 of three leaves two, and the tab after it moves up into
// position 1; Ctrl+F4 on the last tab, 2, falls back to 1. Moving on from 2 wraps to 0, and moving
// back from 0 wraps to 2. Ctrl+5 asks for more tabs than there are and takes the last, 2. One zoom
// step is 10, so 100 becomes 110 or 90.
INSTANTIATE_TEST_SUITE_P(
    Table, Shortcuts,
    ::testing::Values(
        ShortcutCase{"CtrlN", input::Key::N, ctrl, 1, 4, 3, 100},
        ShortcutCase{"CtrlT", input::Key::T, ctrl, 1, 4, 3, 100},
        ShortcutCase{"CtrlAltNStillNewTab", input::Key::N, ctrl_alt, 1, 4, 3, 100},
        ShortcutCase{"CtrlW", input::Key::W, ctrl, 1, 2, 1, 100},
        ShortcutCase{"CtrlF4", input::Key::F4, ctrl, 2, 2, 1, 100},
        ShortcutCase{"CtrlTabWrapsToTheFirst", input::Key::Tab, ctrl, 2, 3, 0, 100},
        ShortcutCase{"CtrlShiftTabWrapsToTheLast", input::Key::Tab, ctrl_shift, 0, 3, 2, 100},
        ShortcutCase{"CtrlPageDown", input::Key::PageDown, ctrl, 1, 3, 2, 100},
        ShortcutCase{"CtrlPageUp", input::Key::PageUp, ctrl, 1, 3, 0, 100},
        ShortcutCase{"CtrlShiftPageUp", input::Key::PageUp, ctrl_shift, 0, 3, 2, 100},
        ShortcutCase{"Ctrl1", input::Key::Num1, ctrl, 2, 3, 0, 100},
        ShortcutCase{"Ctrl5WithThreeTabsTakesTheLast", input::Key::Num5, ctrl, 0, 3, 2, 100},
        ShortcutCase{"Ctrl9", input::Key::Num9, ctrl, 0, 3, 2, 100},
        ShortcutCase{"CtrlPlus", input::Key::Plus, ctrl, 1, 3, 1, 110},
        ShortcutCase{"CtrlEquals", input::Key::Equals, ctrl, 1, 3, 1, 110},
        ShortcutCase{"CtrlShiftEqualsAsTypedForPlus", input::Key::Equals, ctrl_shift, 1, 3, 1, 110},
        ShortcutCase{"CtrlMinus", input::Key::Minus, ctrl, 1, 3, 1, 90}),
    [](const auto& info) { return std::string(info.param.name); });

// The file chords of a group differ only in their modifiers: each press runs its own command
// and no other.
TEST_F(AppTest, FileChordsRunOnlyTheirOwnCommand) {
    const struct {
        const char* name;
        input::Key key;
        input::Modifiers modifiers;
        const char* expected; // what the press did
    } cases[] = {
        {"Ctrl+S saves the file", input::Key::S, ctrl, "saved"},
        {"Ctrl+Shift+S asks for a name", input::Key::S, ctrl_shift, "save dialog"},
        {"Ctrl+Alt+S saves every tab", input::Key::S, ctrl_alt, "saved both"},
        {"Ctrl+O asks for files", input::Key::O, ctrl, "open dialog"},
        {"Ctrl+Shift+N starts a window", input::Key::N, ctrl_shift, "new window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, since a dialog or a program start left from the
        // previous one would be taken for the effect of this press.
        file_dialogs_ = {};
        started_.clear();
        auto app =
            make_app({.files = {write_file("one.txt", "saved"), write_file("two.txt", "saved")}});
        // Both tabs get unsaved text, so that saving the current file and saving every tab leave
        // different files behind.
        for (doc::Tab& tab : app->tabs().tabs()) {
            tab.document.replace(text::CharIndex(), text::CharIndex(), "unsaved ",
                                 doc::EditKind::Typing);
        }
        app->tabs().set_current(0);
        frame(*app, press(c.key, c.modifiers));

        const auto saved = [&](const char* name) {
            // The files are written anew as "saved" in each round, so this text can only be on
            // disk if the press saved it. An unreadable file counts as not saved.
            return platform::read_file(folder_ / name).value_or("") == "unsaved saved";
        };
        // Stays empty if the press did nothing that is looked for here, which matches no expected
        // text and so fails the case.
        std::string did;
        if (!file_dialogs_.requests.empty()) {
            did = file_dialogs_.requests[0].kind == platform::FileDialogKind::Save ? "save dialog"
                                                                                   : "open dialog";
        } else if (!started_.empty()) {
            did = "new window";
            EXPECT_EQ(started_[0].arguments, std::vector<std::string>{"--new-window"});
        } else if (saved("one.txt")) {
            did = saved("two.txt") ? "saved both" : "saved";
        }
        EXPECT_EQ(did, c.expected);
        EXPECT_EQ(app->tabs().size(), 2u) << "no chord of these adds a tab";
    }
}

TEST(CommandTable, EveryCommandIsFoundByItsIdAndNamedUniquely) {
    std::set<std::string_view> labels;
    for (const Command& listed : commands()) {
        // Compares addresses: the lookup must return the listed row itself. Two rows with one id
        // would fail here, because the lookup can return only one of them.
        EXPECT_EQ(&command(listed.id), &listed);
        EXPECT_TRUE(labels.insert(listed.label).second) << listed.label;
    }
    // With ids numbered from 0, the highest one plus one is the number of rows. A smaller table
    // means that some id has no row.
    const CommandId last = std::ranges::max(commands(), {}, &Command::id).id;
    EXPECT_EQ(commands().size(), static_cast<std::size_t>(last) + 1) << "one row per id";
}

// Every item of the menu tree, submenus walked into.
void for_each_item(const std::vector<ui::MenuEntry>& entries,
                   const std::function<void(const ui::MenuEntry&)>& visit) {
    // Entries of other kinds are not visited themselves, but their children still are. The
    // recursion ends at an entry whose list is empty.
    for (const ui::MenuEntry& entry : entries) {
        if (entry.kind == ui::MenuEntryKind::Item) {
            visit(entry);
        }
        for_each_item(entry.entries, visit);
    }
}

TEST_F(AppTest, EveryMenuHintNamesAChordThatRunsItsOwnRow) {
    auto app = make_app();
    frame(*app);
    std::set<std::string> hints;
    for_each_item(menu_entries(*app), [&](const ui::MenuEntry& entry) {
        // Some entries show their chord only as hover text, so that is used when the hint is
        // empty. Entries with neither, and those that lead to no command, are passed over.
        const std::string& hint = entry.hint.empty() ? entry.hover_text : entry.hint;
        const MenuChoice choice = menu_choice(entry.id);
        if (hint.empty() || !choice.command) {
            return;
        }
        hints.insert(hint);
        const Command& row = command(*choice.command);
        // Searches the chords of the row by their written form, so a hint that is spelled
        // differently from chord_text is not found.
        const auto named = std::ranges::find(row.chords, hint, chord_text);
        // Inside the lambda an ASSERT leaves only the current entry, and the walk goes on with the
        // next. It also keeps the line below from dereferencing the end iterator.
        ASSERT_NE(named, row.chords.end()) << row.label << " shows " << hint;
        const input::KeyPress press{.key = named->key, .modifiers = named->modifiers};
        EXPECT_EQ(command_for(press, true), &row) << hint << " runs another row";
    });
    // Spot checks of the writing, which users compare with other programs.
    for (const char* expected : {"Ctrl+Shift+N", "Ctrl+Alt+S", "Shift+F3", "Ctrl+Plus", "Del",
                                 "Ctrl+Z", "Ctrl+Y", "Alt+Z", "F5"}) {
        EXPECT_TRUE(hints.contains(expected)) << expected;
    }
}

// An earlier row with a looser chord would take the press: Ctrl+Z before Ctrl+Shift+Z.
TEST(CommandTable, EveryChordRunsItsOwnRow) {
    for (const Command& row : commands()) {
        for (const Chord& chord : row.chords) {
            const input::KeyPress press{.key = chord.key, .modifiers = chord.modifiers};
            EXPECT_EQ(command_for(press, true), &row)
                << chord_text(chord) << " of " << row.label << " runs another row";
            // A row with window scope has to be found with either value of the second argument;
            // other rows are checked only with true.
            if (row.scope == Scope::Window) {
                EXPECT_EQ(command_for(press, false), &row) << chord_text(chord);
            }
        }
    }
}

// Gathers the ids reachable from the main menu, the text menu, the tab menu and the chords, then
// requires every row to be among them. A new command that is added to the table but to none of
// these fails with its label.
TEST_F(AppTest, EveryRowIsReachedByAChordOrAMenuEntry) {
    auto app = make_app({.files = {write_file("a.txt", "a")}});
    frame(*app);
    // Set after the frame and before the menus are built, so that the entries for recent files
    // exist and their commands count as reached.
    app->settings().live.recent = {folder_ / "a.txt"};
    std::set<CommandId> reached;
    const auto reach = [&](const ui::MenuEntry& entry) {
        if (const auto id = menu_choice(entry.id).command) {
            reached.insert(*id);
        }
    };
    for_each_item(menu_entries(*app), reach);
    // Suggestion entries appear only when there are suggestions, so five are given to bring out
    // the rows that belong to them.
    const ContextMenu text_menu{.word = WordSuggestions{.suggestions = {"1", "2", "3", "4", "5"}}};
    for_each_item(context_menu_entries(*app, text_menu), reach);
    const ContextMenu tab_menu{.kind = ContextMenuKind::Tab, .tab_id = app->tabs()[0].tab_id};
    for_each_item(context_menu_entries(*app, tab_menu), reach);
    for (const Command& row : commands()) {
        if (!row.chords.empty()) {
            reached.insert(row.id);
        }
    }
    for (const Command& row : commands()) {
        EXPECT_TRUE(reached.contains(row.id)) << row.label << " has no chord and no menu entry";
    }
}

// Five keys with three sets of modifiers give fifteen presses. Each must still be in the input
// after its frame, and the single tab at the end shows that none ran a command.
TEST_F(AppTest, KeysWithoutCtrlAreLeftToTheWidgets) {
    auto app = make_app();
    for (const input::Key key :
         {input::Key::N, input::Key::W, input::Key::Tab, input::Key::Num1, input::Key::Minus}) {
        for (const input::Modifiers modifiers :
             {none, input::Modifiers{.shift = true}, input::Modifiers{.alt = true}}) {
            input::InputFrame input = frame(*app, press(key, modifiers));
            EXPECT_TRUE(input.consume_key(key, modifiers)) << static_cast<int>(key);
        }
    }
    EXPECT_EQ(app->tabs().size(), 1u);
}

TEST_F(AppTest, ZoomShortcutsChangeTheSettingAndItIsWrittenInTheSameFrame) {
    auto app = make_app();
    // One step below the limit: the first press goes from 490 to 500, and the second has nowhere
    // to go. Ctrl+0 then returns to 100.
    app->settings().live.zoom = 490;
    frame(*app, press(input::Key::Plus, ctrl));
    frame(*app, press(input::Key::Plus, ctrl));
    EXPECT_EQ(app->settings().live.zoom, 500u) << "the largest step stays";
    frame(*app, press(input::Key::Num0, ctrl));
    EXPECT_EQ(app->settings().live.zoom, 100u);
    // The comma in the searched text ends the number, so a longer value that begins with 100 would
    // not match. A missing file reads as empty and fails too.
    EXPECT_NE(platform::read_file(settings_path()).value_or("").find("\"zoom\": 100,"),
              std::string::npos);
}

// While the message is open, Ctrl+N adds no tab and stays in the input. Once Enter has closed it,
// the same press works, which shows that only the dialog held it back.
TEST_F(AppTest, ShortcutsWaitWhileADialogIsPending) {
    auto app = make_app({.files = {write_file("a.txt", "a")}});
    app->push_dialog(MessageDialog{.title = "Couldn't open the file", .body = "a.txt"});
    input::InputFrame input = frame(*app, press(input::Key::N, ctrl));
    EXPECT_EQ(app->tabs().size(), 1u);
    EXPECT_TRUE(input.consume_key(input::Key::N, ctrl)) << "the press is left for the dialog";

    frame_with_imgui_key(*app, ImGuiKey_Enter); // Enter is OK
    EXPECT_TRUE(app->dialogs().empty());
    frame(*app, press(input::Key::N, ctrl));
    EXPECT_EQ(app->tabs().size(), 2u);
}

// Presses that arrive in one frame run in the order they were made, each of them.
TEST_F(AppTest, ShortcutsOfOneFrameRunInArrivalOrder) {
    auto app = make_app(
        {.files = {write_file("1.txt", "1"), write_file("2.txt", "2"), write_file("3.txt", "3")}});
    app->tabs().set_current(1);
    input::InputFrame input;
    // From 2.txt at position 1, Ctrl+W leaves 1.txt and 3.txt, Ctrl+N adds a tab at 2, the first
    // Ctrl+Tab wraps to 0 and the second goes to 1. Run in another order, for example Ctrl+N
    // first, Ctrl+W would close the new tab instead.
    for (const input::Key key : {input::Key::W, input::Key::N, input::Key::Tab, input::Key::Tab}) {
        input.events.push_back({input::KeyPress{.key = key, .modifiers = ctrl}});
    }
    input = frame(*app, std::move(input));

    ASSERT_EQ(app->tabs().size(), 3u);
    EXPECT_EQ(app->tabs()[0].document.title(), "1.txt");
    EXPECT_EQ(app->tabs()[1].document.title(), "3.txt") << "Ctrl+W closed 2.txt, not the new tab";
    EXPECT_EQ(app->tabs().current_index(), 1u) << "both Ctrl+Tab presses moved on from the new tab";
    EXPECT_FALSE(input.consume_key(input::Key::Tab, ctrl)) << "no widget sees either press";
}

TEST_F(AppTest, PressesAfterAShortcutThatAsksAreLeftForTheQuestion) {
    auto app = make_app();
    add_edited_file(*app, "notes.txt");
    input::InputFrame input;
    // Ctrl+W opens the question about the unsaved text, and from then on the rest of the frame's
    // presses must not run. Ctrl+N therefore adds no tab and is still in the input afterwards.
    for (const input::Key key : {input::Key::W, input::Key::N}) {
        input.events.push_back({input::KeyPress{.key = key, .modifiers = ctrl}});
    }
    input = frame(*app, std::move(input));

    EXPECT_EQ(app->dialogs().entries().size(), 1u);
    EXPECT_EQ(app->tabs().size(), 1u);
    EXPECT_TRUE(input.consume_key(input::Key::N, ctrl));
}

TEST_F(AppTest, CloseTabAsksAboutUnsavedTextAndClosesOnlyWhenTheUserLetsItGo) {
    auto app = make_app();
    add_edited_file(*app, "notes.txt");
    app->open_path(write_file("clean.txt", "clean"));
    // Opening clean.txt made it current, so the edited tab is selected again before the press.
    app->tabs().set_current(0);

    frame(*app, press(input::Key::W, ctrl));
    ASSERT_FALSE(app->dialogs().empty());
    const auto* unsaved = std::get_if<UnsavedDialog>(&app->dialogs().top());
    ASSERT_NE(unsaved, nullptr);
    // This tells the question about a single tab from the one asked when the window closes; no
    // further tabs are asked about after it.
    EXPECT_FALSE(unsaved->closing_window);
    // A dialog opened by a press is looked for only after one more frame, which gives it the
    // chance to be drawn.
    frame(*app);
    const ImGuiWindow* shown = ImGui::FindWindowByName("modalunsaved");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Active) << "the question is drawn";

    frame_with_imgui_key(*app, ImGuiKey_Escape);
    EXPECT_EQ(app->tabs().size(), 2u) << "Cancel keeps the tab";
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "unsaved saved");
    // After Cancel the keyboard goes back to the text, so the user can type on at once.
    EXPECT_TRUE(app->editor().focus_requested());

    // Runs the same command without a key press. This time the answer lets the text go, so the tab
    // closes and clean.txt remains.
    ASSERT_TRUE(run_command(*app, CommandId::CloseTab));
    app->answer_dialog(DialogAnswer::DontSave);
    ASSERT_EQ(app->tabs().size(), 1u);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "clean.txt");
}

} // namespace
} // namespace tovrin::app
