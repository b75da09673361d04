/*
 * Checks the menus from both ends: the tree that menu_entries builds from the App's state, and
 * what the commands behind its entries do. The App tests run a command by its id or a shortcut,
 * then look at the document, the settings, the fake window or the programs started. What a command
 * asks of the editor, such as copying or selecting all, happens when the next frame is drawn, so a
 * frame has to run before the result is read. The MenuKeys tests need no App: they feed input to a
 * MenuState through follow_keys, read its request, and report through follow_bar what became of
 * the bar.
 */
#include "app/commands/commands.h"
#include "app/commands/menu_entries.h"
#include "app/commands/menu_state.h"
#include "app_fixture.h"
#include "persist/settings_state.h"

namespace tovrin::app {
namespace {

using ui::MenuEntry;
using ui::MenuEntryKind;

// Searches only the list it is given, not the levels below, and the label must be in it. The
// result is a reference into `entries`: with a temporary tree, copy what is needed within the same
// expression, as the recent files test does.
const MenuEntry& submenu(const std::vector<MenuEntry>& entries, const std::string& label) {
    const auto found = std::ranges::find(entries, label, &MenuEntry::label);
    EXPECT_NE(found, entries.end()) << label;
    return *found;
}

std::string text_of(const App& app) {
    return app.tabs().current_tab().document.text().to_string();
}

// The entry whose click runs `id`, anywhere in the tree.
const MenuEntry* entry_running(const std::vector<MenuEntry>& entries, CommandId id) {
    // Goes depth first and returns a pointer into the caller's tree, which must outlive its use.
    for (const MenuEntry& entry : entries) {
        // The kind is tested first, so that only the id of a clickable item is decoded into a
        // command; labels, separators and submenus are passed over.
        if (entry.kind == MenuEntryKind::Item && menu_choice(entry.id).command == id) {
            return &entry;
        }
        if (const MenuEntry* inside = entry_running(entry.entries, id)) {
            return inside;
        }
    }
    return nullptr;
}

// Each build of the tree shows the App's state as it is then: a tree kept from an earlier
// frame, or an entry wired to another command, shows the wrong tick or greying.
TEST_F(AppTest, MenuItemsShowTheirCommandRowsAndTheirStateNow) {
    auto app = make_app({.files = {write_file("a.txt", "one\ntwo\n")}});
    frame(*app);
    doc::Document& document = app->tabs().current_tab().document;
    // One edit gives the tab something to undo and nothing to redo, which is what the first set of
    // rows expects.
    document.replace(text::CharIndex(0), text::CharIndex(0), "x", doc::EditKind::Typing);
    // Set by hand, so this tick does not rest on the starting value; word wrap and the theme are
    // expected as the App starts with them.
    app->settings().live.line_numbers = true;

    struct Shown {
        CommandId id;
        std::string_view label;
        bool enabled;
        // Empty means the entry has no tick at all, which differs from false, a tick that is off.
        std::optional<bool> checked;
    };
    // Builds the tree anew on each call, so the second call has to show the changes made after the
    // first. A failed ASSERT leaves only this lambda, and the test goes on behind the call.
    const auto expect_shown = [&app](std::initializer_list<Shown> expected) {
        const std::vector<MenuEntry> menus = menu_entries(*app);
        for (const Shown& shown : expected) {
            const MenuEntry* entry = entry_running(menus, shown.id);
            ASSERT_NE(entry, nullptr) << shown.label;
            EXPECT_EQ(entry->label, shown.label);
            EXPECT_EQ(entry->enabled, shown.enabled) << shown.label;
            EXPECT_EQ(entry->checked, shown.checked) << shown.label;
        }
    };
    using enum CommandId;
    // Reload from disk is enabled although the tab has an unsaved edit: the entry asks only for a
    // file, and the refusal comes when the command runs.
    expect_shown({{Undo, "Undo", true, {}},
                  {Redo, "Redo", false, {}},
                  {ReloadFromDisk, "Reload from disk", true, {}},
                  {WordWrap, "Word wrap", true, true},
                  {LineNumbers, "Line numbers", true, true},
                  {ThemeSystem, "Use system setting", true, true},
                  {ThemeDark, "Dark", true, false}});

    // Undoing the only edit swaps the two history entries: nothing is left to undo, and one step
    // can be redone.
    document.undo();
    app->settings().live.word_wrap = false;
    app->settings().live.theme = persist::Theme::Dark;
    expect_shown({{Undo, "Undo", false, {}},
                  {Redo, "Redo", true, {}},
                  {WordWrap, "Word wrap", true, false},
                  {ThemeSystem, "Use system setting", true, false},
                  {ThemeDark, "Dark", true, true}});

    // Kept in a variable because submenu returns references into it.
    const std::vector<MenuEntry> menus = menu_entries(*app);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].label, "File");
    EXPECT_EQ(menus[1].label, "Edit");
    EXPECT_EQ(menus[2].label, "View");
    EXPECT_EQ(submenu(menus[2].entries, "Word wrap").hover_text, "Alt+Z");
    EXPECT_EQ(submenu(menus[2].entries, "Check spelling").checked, true);
}

TEST_F(AppTest, EnabledRulesFollowPathSelectionAndHistory) {
    auto app = make_app();
    frame(*app);
    // Each command is asked twice, and the rows differ where a rule depends on a path, a selection
    // or history. Redo is off in both states because nothing has been undone, while Cut is on even
    // without a selection.
    const struct {
        CommandId id;
        bool untitled_empty; // a fresh untitled tab
        bool file_selected;  // a file with a selection and one edit
    } cases[] = {
        {CommandId::ReloadFromDisk, false, true},
        {CommandId::ShowInFolder, false, true},
        {CommandId::Delete, false, true},
        {CommandId::Uppercase, false, true},
        {CommandId::Lowercase, false, true},
        {CommandId::TitleCase, false, true},
        {CommandId::Undo, false, true},
        {CommandId::Redo, false, false},
        {CommandId::SortLinesAscending, true, true},
        {CommandId::TrimTrailingSpaces, true, true},
        {CommandId::Cut, true, true},
        {CommandId::SelectAll, true, true},
        {CommandId::CloseWindow, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(command(c.id).enabled(*app), c.untitled_empty) << command(c.id).label;
    }
    app->open_path(write_file("a.txt", "one\ntwo\n"));
    // Taken after open_path, since the opened file is now the current tab and no longer the
    // untitled one.
    doc::Document& document = app->tabs().current_tab().document;
    document.replace(text::CharIndex(0), text::CharIndex(0), "x", doc::EditKind::Typing);
    document.anchor = text::CharIndex(0);
    // The inserted x makes the text start with "xone", so [0, 2) selects "xo"; any selection that
    // is not empty would do.
    document.head = text::CharIndex(2);
    for (const auto& c : cases) {
        EXPECT_EQ(command(c.id).enabled(*app), c.file_selected) << command(c.id).label;
    }
}

TEST_F(AppTest, RecentFilesMenuListsOpensAndClears) {
    auto app = make_app();
    frame(*app);
    // Copies the entries out, because the tree they belong to is a temporary that is gone after
    // this statement.
    const auto empty = submenu(menu_entries(*app)[0].entries, "Recent files").entries;
    ASSERT_EQ(empty.size(), 1u) << "no separator and no \"Clear list\"";
    EXPECT_EQ(empty[0].kind, MenuEntryKind::Label);
    EXPECT_EQ(empty[0].label, "Nothing yet");

    const auto a = write_file("a.txt", "A");
    const auto b = write_file("b é.txt", "B");
    app->open_path(a);
    app->open_path(b);
    const auto recent = submenu(menu_entries(*app)[0].entries, "Recent files").entries;
    // Two files, a separator and "Clear list". The file opened last comes first, so b stands above
    // a.
    ASSERT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent[0].label, platform::path_to_text(b));
    EXPECT_EQ(recent[1].label, platform::path_to_text(a));
    EXPECT_EQ(recent[2].kind, MenuEntryKind::Separator);
    EXPECT_EQ(recent[3].label, "Clear list");

    // A file's entry carries its position in the recent list instead of a command: the second
    // entry gives 1, counted from 0. "Clear list" does carry a command, which is run below.
    const MenuChoice second = menu_choice(recent[1].id);
    ASSERT_TRUE(second.recent);
    EXPECT_EQ(*second.recent, 1u);
    EXPECT_TRUE(run_command(*app, *menu_choice(recent[3].id).command));
    EXPECT_TRUE(app->settings().live.recent.empty());
}

TEST_F(AppTest, ReloadFromDiskRefusesUnsavedTextAndReadsTheFileOtherwise) {
    auto app = make_app();
    frame(*app);
    EXPECT_FALSE(run_command(*app, CommandId::ReloadFromDisk)) << "an untitled tab has no file";

    add_edited_file(*app, "a.txt");
    // Changes the file behind the App's back, so the text in the tab tells whether it was read
    // again.
    write_file("a.txt", "new on disk");
    // True means that the command was enabled and ran, not that the file was reloaded: the text
    // stays and a notice says why. On the untitled tab above, the command was disabled and gave
    // false.
    EXPECT_TRUE(run_command(*app, CommandId::ReloadFromDisk));
    EXPECT_EQ(text_of(*app), "unsaved saved");
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "This tab has unsaved changes: save or undo them first.");

    // Taking back the edit leaves the tab with no unsaved changes, so the same command now reads
    // the file.
    app->tabs().current_tab().document.undo();
    EXPECT_TRUE(run_command(*app, CommandId::ReloadFromDisk));
    EXPECT_EQ(text_of(*app), "new on disk");
}

#ifndef _WIN32
// The path goes to the file manager as a percent-encoded URI and to xdg-open as itself, each
// one argument of a fixed script, whatever characters it holds.
TEST_F(AppTest, ShowInFolderHandsThePathOverAsArgumentsOnly) {
    auto app = make_app();
    frame(*app);
    EXPECT_FALSE(run_command(*app, CommandId::ShowInFolder));
    EXPECT_TRUE(started_.empty());

    // The name holds characters that mean something to a shell or within quotes, and one that is
    // not ASCII.
    const auto path = write_file("a b'c\"%$(x)é.txt", "text");
    app->open_path(path);
    EXPECT_TRUE(run_command(*app, CommandId::ShowInFolder));
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].program, "/bin/sh");
    const auto& arguments = started_[0].arguments;
    // After -c come the script, the value the shell uses as $0, and then the script's own $1 and
    // $2: the URI list and the folder.
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[0], "-c");
    // The script text must not contain the folder, for the shell would parse whatever stands there
    // as code.
    EXPECT_EQ(arguments[1].find(path.parent_path().native()), std::string::npos);
    // The URI stands between single quotes, so the quote in the name has to be encoded as well, as
    // %27. The é becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(arguments[3],
              "['file://" + path.parent_path().native() + "/a%20b%27c%22%25%24%28x%29%C3%A9.txt']");
    EXPECT_EQ(arguments[4], path.parent_path().native());
}
#endif

TEST_F(AppTest, ClipboardCommandsReachTheEditorInTheNextFrame) {
    auto app = make_app();
    frame(*app);
    app->tabs().current_tab().document.replace(text::CharIndex(0), text::CharIndex(0),
                                               "hello world", doc::EditKind::Typing);
    doc::Document& document = app->tabs().current_tab().document;
    document.anchor = text::CharIndex(0);
    // [0, 6) is "hello " with its blank. Copying leaves the selection alone, so the cut below
    // takes the same six characters and leaves "world".
    document.head = text::CharIndex(6);

    EXPECT_TRUE(run_command(*app, CommandId::Copy));
    EXPECT_EQ(window_.clipboard, "") << "the menu itself never touches the clipboard";
    frame(*app);
    EXPECT_EQ(window_.clipboard, "hello ");

    run_command(*app, CommandId::Cut);
    frame(*app);
    EXPECT_EQ(text_of(*app), "world");

    // The cut left the caret at 0, so the pasted text lands before "world".
    window_.clipboard = "big ";
    run_command(*app, CommandId::Paste);
    frame(*app);
    EXPECT_EQ(text_of(*app), "big world");
    frame(*app);
    EXPECT_EQ(text_of(*app), "big world") << "a request is delivered once";
}

TEST_F(AppTest, EditCommandsOfTheMenu) {
    auto app = make_app();
    frame(*app);
    doc::Document& document = app->tabs().current_tab().document;
    // What the menu asks of the editor happens when the editor is drawn next.
    const auto run = [&](CommandId id) {
        EXPECT_TRUE(run_command(*app, id)) << command(id).label;
        frame(*app);
    };
    run(CommandId::SelectAll);
    EXPECT_EQ(document.anchor, text::CharIndex(0));
    EXPECT_EQ(document.head, text::CharIndex(0)) << "an empty text";

    document.replace(text::CharIndex(0), text::CharIndex(0), "abc def", doc::EditKind::Typing);
    run(CommandId::SelectAll);
    EXPECT_EQ(document.anchor, text::CharIndex(0));
    EXPECT_EQ(document.head, text::CharIndex(7));

    // The head lies before the anchor, as after selecting backwards. The delete must still take
    // [3, 7), " def", and leave both ends at 3.
    document.anchor = text::CharIndex(7);
    document.head = text::CharIndex(3);
    run(CommandId::Delete);
    EXPECT_EQ(text_of(*app), "abc");
    EXPECT_EQ(document.anchor, document.head);
    EXPECT_EQ(document.head, text::CharIndex(3));

    run(CommandId::Undo);
    EXPECT_EQ(text_of(*app), "abc def") << "the delete is its own undo step";
    run(CommandId::Redo);
    EXPECT_EQ(text_of(*app), "abc");
}

TEST_F(AppTest, ViewItemsToggleTheirSettings) {
    auto app = make_app();
    frame(*app);
    const struct {
        CommandId id;
        // A pointer to the member lets one loop read a different setting for each command.
        bool persist::Settings::*field;
    } toggles[] = {{CommandId::WordWrap, &persist::Settings::word_wrap},
                   {CommandId::LineNumbers, &persist::Settings::line_numbers},
                   {CommandId::StatusBar, &persist::Settings::status_bar},
                   {CommandId::ShowWhitespace, &persist::Settings::show_whitespace},
                   {CommandId::HighlightLine, &persist::Settings::highlight_line}};
    for (const auto& t : toggles) {
        // The value is read first, so the test holds whichever way a setting starts out.
        const bool before = app->settings().live.*t.field;
        run_command(*app, t.id);
        EXPECT_NE(app->settings().live.*t.field, before) << command(t.id).label;
        EXPECT_EQ(command(t.id).checked(*app), !before) << command(t.id).label;
    }
    // The App starts on the system theme, so that one comes last: each command then has to change
    // the setting, and none passes on a value that was there already.
    const struct {
        CommandId id;
        persist::Theme theme;
    } themes[] = {{CommandId::ThemeDark, persist::Theme::Dark},
                  {CommandId::ThemeLight, persist::Theme::Light},
                  {CommandId::ThemeSystem, persist::Theme::System}};
    for (const auto& t : themes) {
        run_command(*app, t.id);
        EXPECT_EQ(app->settings().live.theme, t.theme) << command(t.id).label;
        // The three ticks work as one choice: after each command only the chosen theme may be
        // ticked, so the one before must have lost its tick.
        for (const auto& other : themes) {
            EXPECT_EQ(command(other.id).checked(*app), other.theme == t.theme);
        }
    }
}

TEST_F(AppTest, CloseWindowAsksTheWindowToClose) {
    auto app = make_app();
    frame(*app);
    run_command(*app, CommandId::CloseWindow);
    // The command only passes the wish on; the window port counts the call, and nothing is closed
    // here.
    EXPECT_EQ(window_.closes, 1);
}

TEST_F(AppTest, AltZAndCtrlCommaAreShortcuts) {
    auto app = make_app();
    frame(*app);
    const bool wrap = app->settings().live.word_wrap;
    frame(*app, press(input::Key::Z, {.alt = true}));
    EXPECT_NE(app->settings().live.word_wrap, wrap);
    EXPECT_EQ(text_of(*app), "") << "the press typed nothing";
    frame(*app, press(input::Key::Comma, ctrl));
    EXPECT_TRUE(app->settings_page_shown());
}

// Each press carries the Alt modifier, while `alt_held_after` is the state at the end of the
// frame. With no keys and false, the result is a frame in which Alt was merely let go.
input::InputFrame keys(std::initializer_list<input::Key> pressed, bool alt_held_after) {
    input::InputFrame input;
    for (const input::Key key : pressed) {
        input.events.push_back({input::KeyPress{.key = key, .modifiers = {.alt = true}}});
    }
    input.modifiers.alt = alt_held_after;
    return input;
}

TEST(MenuKeys, ALoneAltTapOpensOrClosesTheBar) {
    MenuState menu;
    input::InputFrame down = keys({input::Key::Alt}, true);
    menu.follow_keys(down, false);
    EXPECT_FALSE(menu.request().open_first) << "not before Alt is released";
    input::InputFrame up = keys({}, false);
    menu.follow_keys(up, false);
    EXPECT_TRUE(menu.request().open_first);
    // Reports the bar as open and the editor as having had the keyboard. The second flag is
    // remembered: the call after closing passes false and still returns true, to give the keyboard
    // back.
    menu.follow_bar(true, true);

    // Here Alt goes down and up within one frame, which counts as a tap too. As the bar is open,
    // the tap asks to close it, not to open it again.
    input::InputFrame again = keys({input::Key::Alt}, false);
    menu.follow_keys(again, false);
    EXPECT_TRUE(menu.request().close);
    EXPECT_FALSE(menu.request().open_first);
    EXPECT_TRUE(menu.follow_bar(false, false)) << "the editor gets the keyboard back";

    input::InputFrame chord = keys({input::Key::Alt, input::Key::Z}, false);
    menu.follow_keys(chord, false);
    EXPECT_FALSE(menu.request().open_first) << "Alt+Z is a chord, not a tap";
    input::InputFrame blocked = keys({input::Key::Alt}, false);
    // The second argument says that a question is pending; the same tap would otherwise open the
    // bar.
    menu.follow_keys(blocked, true);
    EXPECT_FALSE(menu.request().open_first) << "not while a question is pending";
}

TEST(MenuKeys, EscapeClosesAnOpenMenuAndNothingElse) {
    MenuState menu;
    input::InputFrame closed;
    closed.events.push_back({input::KeyPress{.key = input::Key::Escape, .modifiers = {}}});
    menu.follow_keys(closed, false);
    EXPECT_FALSE(menu.request().close);
    // Getting true here means that the press was still in the input: follow_keys takes Escape only
    // while the bar is open, as the second half shows.
    EXPECT_TRUE(closed.consume_key(input::Key::Escape, {})) << "left for the find bar and the page";

    // Open again, but this time the editor did not have the keyboard, so closing must not hand it
    // over.
    menu.follow_bar(true, false);
    input::InputFrame open;
    open.events.push_back({input::KeyPress{.key = input::Key::Escape, .modifiers = {}}});
    menu.follow_keys(open, false);
    EXPECT_TRUE(menu.request().close);
    EXPECT_FALSE(open.consume_key(input::Key::Escape, {}));
    EXPECT_FALSE(menu.follow_bar(false, false)) << "the editor did not have the keyboard";
}

} // namespace
} // namespace tovrin::app
