/*
 * Ties each command's label, chords, enabled test and action together in one table, and runs a row
 * by its id or by a key press. The small functions before the table are what its rows point at, so
 * each has the plain shape of Command's function pointers. A press goes from run_shortcuts to
 * command_for, which picks the first matching row, then through that row's enabled test to its
 * action; run_command makes the same test for an id. Many actions rely on that test and do not
 * repeat it. Undo, redo and the other editor actions only leave a request with the app, which
 * run_shortcuts moves into the frame's events.
 */
#include "app/commands/commands.h"

#include "app/app.h"
#include "app/commands/context_menu.h"
#include "find/find_state.h"
#include "fonts/zoom_steps.h"
#include "linetools/case_conversion.h"
#include "linetools/line_tools.h"
#include "linetools/time_date.h"
#include "persist/settings_state.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace tovrin::app {
namespace {

// The steps and the settings file bound the zoom alike, or a step could write a value the
// next start clamps away.
static_assert(fonts::smallest_zoom_step == persist::min_zoom &&
              fonts::largest_zoom_step == persist::max_zoom &&
              fonts::default_zoom == persist::Settings{}.zoom);

constexpr input::Modifiers ctrl{.ctrl = true};
constexpr input::Modifiers ctrl_shift{.ctrl = true, .shift = true};
constexpr input::Modifiers ctrl_alt{.ctrl = true, .alt = true};

// The enabled test of rows without a condition. A row needs one, because run_command and
// run_shortcuts call enabled without a null check; checked, in contrast, may stay null.
bool always(const App&) {
    return true;
}

void new_window(App& app) {
    app.start_new_window();
}

void new_tab(App& app) {
    app.new_document();
}

void open(App& app) {
    app.show_open_dialog();
}

void save_all(App& app) {
    app.save_all();
}

// Shares save_checked with save below; the flag is all that tells the two apart.
void save_as(App& app) {
    app.save_checked(app.tabs().current_index(), true);
}

void save(App& app) {
    app.save_checked(app.tabs().current_index(), false);
}

// Tab steps wrap around at both ends.
void previous_tab(App& app) {
    // The size is added before 1 is taken away so that the unsigned index cannot drop below zero:
    // with 3 tabs at index 0, (0 + 3 - 1) % 3 is 2, the last tab. The list must hold at least one
    // tab, or the remainder divides by zero.
    doc::TabList& tabs = app.tabs();
    tabs.set_current((tabs.current_index() + tabs.size() - 1) % tabs.size());
    app.request_editor_focus();
}

void next_tab(App& app) {
    // From the last of 3 tabs, (2 + 1) % 3 is 0, the first tab.
    doc::TabList& tabs = app.tabs();
    tabs.set_current((tabs.current_index() + 1) % tabs.size());
    app.request_editor_focus();
}

// The tab with this number from 1, or the last one when there are fewer.
template <std::size_t number>
void select_tab(App& app) {
    // Numbers start at 1 and indexes at 0, so a number of 0 would wrap to a huge index. The tab
    // count is not looked at here; the bound is left to set_current.
    app.tabs().set_current(number - 1);
    app.request_editor_focus();
}

// Goes to the end whatever the count: with 12 tabs Ctrl+9 selects index 11, while Ctrl+1 to Ctrl+8
// name the first eight.
void last_tab(App& app) {
    app.tabs().set_current(app.tabs().size() - 1);
    app.request_editor_focus();
}

// The zoom rows write the live settings directly. The step comes from the current zoom, so
// repeated presses build on each other, within the bounds asserted above.
void zoom_in(App& app) {
    app.settings().live.zoom = fonts::zoom_in(app.settings().live.zoom);
}

void zoom_out(App& app) {
    app.settings().live.zoom = fonts::zoom_out(app.settings().live.zoom);
}

void go_to_line(App& app) {
    app.show_go_to_line();
}

// Find and replace open through the same call; the flag is true for replace.
void find(App& app) {
    app.open_find(false);
}

void replace(App& app) {
    app.open_find(true);
}

void find_previous(App& app) {
    app.find_step(false);
}

void find_next(App& app) {
    app.find_step(true);
}

// Both the toggle and the tick of this row go through the app, not through toggle_setting and
// setting_on, so the two must keep answering for the same state.
void toggle_spelling(App& app) {
    app.toggle_spelling();
}

bool spelling_checked(const App& app) {
    return app.spelling_checked();
}

void reset_zoom(App& app) {
    app.settings().live.zoom = fonts::default_zoom;
}

// The edits of the Edit menu work on the current document once it has loaded.
bool loaded(const App& app) {
    // A tab carries a loader until its document is complete; an empty one means that edits may
    // start.
    return !app.tabs().current_tab().loader;
}

// A selection is the stretch between anchor and head, in either direction: 4 and 9 select the same
// text as 9 and 4, and equal ends select nothing.
bool selected(const App& app) {
    const doc::Document& document = app.tabs().current_tab().document;
    return loaded(app) && document.anchor != document.head;
}

// F5 is taken while the settings page is shown, and does nothing there.
bool loaded_off_settings(const App& app) {
    // The Time/Date row has window scope, so run_shortcuts consumes F5 even while this is false,
    // and no widget gets it.
    return loaded(app) && !app.settings_page_shown();
}

// Turns an edit of a document into a plain function of App that a row can point at. The edit and
// its extra arguments are template arguments because a function pointer cannot carry captured
// values. Nothing here checks that the document has loaded: the row's enabled test must do so.
template <auto edit, auto... arguments>
void edit_document(App& app) {
    std::invoke(edit, app.tabs().current_tab().document, arguments...);
    app.request_editor_focus();
}

// The address of one edit_document instance for each conversion. convert_case<Upper>, for example,
// calls convert_selection with the current document and Upper, then asks for the editor's focus.
template <linetools::CaseConversion conversion>
constexpr auto convert_case = &edit_document<linetools::convert_selection, conversion>;

// The same for the line tools. Their rows need a loaded document but no selection, unlike the case
// conversions.
template <linetools::LineTool tool>
constexpr auto line_tool = &edit_document<linetools::run_line_tool, tool>;

// The current tab's file, once it has one.
bool has_path(const App& app) {
    // Looks at the current tab even while a tab menu is open for another one; tab_has_file is the
    // test that follows the menu. The row's action reloads the current tab too, so the two agree.
    return app.tabs().current_tab().document.path.has_value();
}

// Reloading would replace the text, so a document with unsaved changes is refused with a notice.
// The row stays enabled in that case so that the user learns why nothing was reloaded.
void reload_from_disk(App& app) {
    if (app.tabs().current_tab().document.is_dirty()) {
        app.set_notice("This tab has unsaved changes: save or undo them first.");
        return;
    }
    app.reload(app.tabs().current_index());
}

void close_window(App& app) {
    app.close_window();
}

void clear_recent(App& app) {
    app.settings().live.recent.clear();
}

// An empty stack disables the row. As undo and redo are editor rows, run_shortcuts then leaves the
// press in the frame for the editor.
bool can_undo(const App& app) {
    return loaded(app) && !app.tabs().current_tab().document.undo_stack().empty();
}

bool can_redo(const App& app) {
    return loaded(app) && !app.tabs().current_tab().document.redo_stack().empty();
}

// The action is a template argument so that cut, copy and paste each get their own function
// pointer from one body.
template <input::ClipboardAction action>
void clipboard(App& app) {
    app.request_clipboard(action);
}

// Nothing is edited here: the app keeps the request until run_shortcuts takes it and puts it where
// the key press was. That keeps it in order with text typed before and after it in the same frame.
template <input::EditorAction action>
void ask_editor(App& app) {
    app.request_editor_action(action);
}

// Takes a pointer to a bool member of Settings, so one template serves every on/off row. A row
// must name the same member here and in toggle_setting, or its tick would show another setting
// than the one it flips.
template <bool persist::Settings::*field>
bool setting_on(const App& app) {
    return app.settings().live.*field;
}

template <bool persist::Settings::*field>
void toggle_setting(App& app) {
    app.settings().live.*field = !(app.settings().live.*field);
}

// The theme rows behave as a radio group without further state: they compare with the one live
// theme, so choosing one unticks the others.
template <persist::Theme theme>
bool theme_chosen(const App& app) {
    return app.settings().live.theme == theme;
}

template <persist::Theme theme>
void choose_theme(App& app) {
    app.settings().live.theme = theme;
}

void show_settings(App& app) {
    app.show_settings_page();
}

// Inserts straight into the document instead of asking the editor, which is why the row can have
// window scope and work without the editor holding the keyboard.
void time_date(App& app) {
    linetools::insert_time_date(app.tabs().current_tab().document, app.local_time());
    app.request_editor_focus();
}

using enum linetools::CaseConversion;
using enum linetools::LineTool;

// The rows keep spans over these arrays, not copies, so the arrays must live as long as the table.
// The first chord of each is the one hint_of shows: putting another in front changes the menus.
constexpr std::array new_window_chords{Chord{input::Key::N, ctrl_shift}};
constexpr std::array open_chords{Chord{input::Key::O, ctrl}};
// Ctrl+Alt+Shift+S matches all three save chords, as extra Shift and Alt are allowed. Save all
// comes first in the table and gets it; plain Ctrl+S fits the last of the three alone.
constexpr std::array save_all_chords{Chord{input::Key::S, ctrl_alt}};
constexpr std::array save_as_chords{Chord{input::Key::S, ctrl_shift}};
constexpr std::array save_chords{Chord{input::Key::S, ctrl}};
constexpr std::array new_tab_chords{Chord{input::Key::N, ctrl}, Chord{input::Key::T, ctrl}};
constexpr std::array close_tab_chords{Chord{input::Key::W, ctrl}, Chord{input::Key::F4, ctrl}};
// Ctrl+Shift+Tab also fits the Ctrl+Tab chord of the next tab, so the row for the previous tab has
// to stay ahead of it.
constexpr std::array previous_tab_chords{Chord{input::Key::Tab, ctrl_shift},
                                         Chord{input::Key::PageUp, ctrl_shift},
                                         Chord{input::Key::PageUp, ctrl}};
constexpr std::array next_tab_chords{Chord{input::Key::Tab, ctrl},
                                     Chord{input::Key::PageDown, ctrl}};
// Kept in order of the digits, because tab_chord finds a tab's chord by its place here.
constexpr std::array tab_chords{Chord{input::Key::Num1, ctrl}, Chord{input::Key::Num2, ctrl},
                                Chord{input::Key::Num3, ctrl}, Chord{input::Key::Num4, ctrl},
                                Chord{input::Key::Num5, ctrl}, Chord{input::Key::Num6, ctrl},
                                Chord{input::Key::Num7, ctrl}, Chord{input::Key::Num8, ctrl}};
constexpr std::array last_tab_chords{Chord{input::Key::Num9, ctrl}};
// An extra Shift does not spoil a match, so Ctrl+Shift+Equals zooms in as well, which is how many
// layouts type a plus.
constexpr std::array zoom_in_chords{Chord{input::Key::Plus, ctrl}, Chord{input::Key::Equals, ctrl}};
constexpr std::array zoom_out_chords{Chord{input::Key::Minus, ctrl}};
constexpr std::array reset_zoom_chords{Chord{input::Key::Num0, ctrl}};
constexpr std::array go_to_line_chords{Chord{input::Key::G, ctrl}};
constexpr std::array find_chords{Chord{input::Key::F, ctrl}};
constexpr std::array replace_chords{Chord{input::Key::H, ctrl}};
// Shift+F3 would match plain F3 too, so Find previous precedes Find next in the table.
constexpr std::array find_previous_chords{Chord{input::Key::F3, {.shift = true}}};
constexpr std::array find_next_chords{Chord{input::Key::F3, {}}};
constexpr std::array time_date_chords{Chord{input::Key::F5, {}}};
// Ctrl counts both ways, so Ctrl+Alt+Z is not word wrap: it matches the Ctrl+Z chord of undo, with
// Alt as the extra modifier.
constexpr std::array word_wrap_chords{Chord{input::Key::Z, {.alt = true}}};
// Ctrl+Shift+Z also matches the chord of undo, so the redo row must come first. The menu shows
// Ctrl+Y.
constexpr std::array redo_chords{Chord{input::Key::Y, ctrl}, Chord{input::Key::Z, ctrl_shift}};
constexpr std::array undo_chords{Chord{input::Key::Z, ctrl}};
constexpr std::array cut_chords{Chord{input::Key::X, ctrl},
                                Chord{input::Key::Delete, {.shift = true}}};
// Insert serves both copy and paste without clashing: the paste chord names no Ctrl, so a press
// with Ctrl held cannot match it.
constexpr std::array copy_chords{Chord{input::Key::C, ctrl}, Chord{input::Key::Insert, ctrl}};
constexpr std::array paste_chords{Chord{input::Key::V, ctrl},
                                  Chord{input::Key::Insert, {.shift = true}}};
constexpr std::array delete_chords{Chord{input::Key::Delete, {}}};
constexpr std::array select_all_chords{Chord{input::Key::A, ctrl}};
constexpr std::array duplicate_chords{Chord{input::Key::D, ctrl}};
constexpr std::array move_up_chords{Chord{input::Key::Up, {.alt = true}}};
constexpr std::array move_down_chords{Chord{input::Key::Down, {.alt = true}}};
// Alt+Shift+Up also fits the Alt+Up chord that moves lines, so the column rows stand before the
// move rows in the table.
constexpr input::Modifiers alt_shift{.shift = true, .alt = true};
constexpr std::array column_up_chords{Chord{input::Key::Up, alt_shift}};
constexpr std::array column_down_chords{Chord{input::Key::Down, alt_shift}};
constexpr std::array column_left_chords{Chord{input::Key::Left, alt_shift}};
constexpr std::array column_right_chords{Chord{input::Key::Right, alt_shift}};
constexpr std::array settings_chords{Chord{input::Key::Comma, ctrl}};
constexpr std::array context_menu_chords{Chord{input::Key::F10, {.shift = true}},
                                         Chord{input::Key::Menu, {}}};

// The enabled test of one suggestion row. The number counts from 1, as in the row's id, and is
// fixed at compile time because the table stores bare function pointers.
template <std::size_t number>
bool suggestion_shown(const App& app) {
    return has_suggestion(app, number);
}

template <std::size_t number>
void suggestion(App& app) {
    use_suggestion(app, number);
}

// A view of one element of tab_chords: 3 gives offset 2, which is Ctrl+3. The number must be from
// 1 to 8; 0 would wrap the offset.
std::span<const Chord> tab_chord(std::size_t number) {
    return std::span(tab_chords).subspan(number - 1, 1);
}

constexpr Scope editor = Scope::Editor;

// Table order settles which row a press runs: a row whose chord is more specific (one more
// modifier) comes before a row that would also match its presses.
const std::array<Command, 74> table = {{
    {CommandId::NewWindow, "New window", new_window_chords, always, new_window},
    {CommandId::NewTab, "New tab", new_tab_chords, always, new_tab},
    {CommandId::Open, "Open...", open_chords, always, open},
    {CommandId::SaveAll, "Save all", save_all_chords, always, save_all},
    {CommandId::SaveAs, "Save as...", save_as_chords, always, save_as},
    {CommandId::Save, "Save", save_chords, always, save},
    {CommandId::CloseTab, "Close tab", close_tab_chords, always, close_menu_tab},
    {CommandId::PreviousTab, "Previous tab", previous_tab_chords, always, previous_tab},
    {CommandId::NextTab, "Next tab", next_tab_chords, always, next_tab},
    {CommandId::Tab1, "Tab 1", tab_chord(1), always, select_tab<1>},
    {CommandId::Tab2, "Tab 2", tab_chord(2), always, select_tab<2>},
    {CommandId::Tab3, "Tab 3", tab_chord(3), always, select_tab<3>},
    {CommandId::Tab4, "Tab 4", tab_chord(4), always, select_tab<4>},
    {CommandId::Tab5, "Tab 5", tab_chord(5), always, select_tab<5>},
    {CommandId::Tab6, "Tab 6", tab_chord(6), always, select_tab<6>},
    {CommandId::Tab7, "Tab 7", tab_chord(7), always, select_tab<7>},
    {CommandId::Tab8, "Tab 8", tab_chord(8), always, select_tab<8>},
    {CommandId::LastTab, "Last tab", last_tab_chords, always, last_tab},
    {CommandId::ZoomIn, "Zoom in", zoom_in_chords, always, zoom_in},
    {CommandId::ZoomOut, "Zoom out", zoom_out_chords, always, zoom_out},
    {CommandId::ResetZoom, "Reset zoom", reset_zoom_chords, always, reset_zoom},
    {CommandId::GoToLine, "Go to line...", go_to_line_chords, always, go_to_line, nullptr,
     Scope::Window, true},
    {CommandId::Find, "Find...", find_chords, always, find, nullptr, Scope::Window, true},
    {CommandId::Replace, "Replace...", replace_chords, always, replace, nullptr, Scope::Window,
     true},
    {CommandId::FindPrevious, "Find previous", find_previous_chords, always, find_previous},
    {CommandId::FindNext, "Find next", find_next_chords, always, find_next},
    {CommandId::Uppercase, "UPPERCASE", {}, selected, convert_case<Upper>},
    {CommandId::Lowercase, "lowercase", {}, selected, convert_case<Lower>},
    {CommandId::TitleCase, "Title Case", {}, selected, convert_case<Title>},
    {CommandId::SortLinesAscending, "Sort lines A to Z", {}, loaded, line_tool<SortAscending>},
    {CommandId::SortLinesDescending, "Sort lines Z to A", {}, loaded, line_tool<SortDescending>},
    {CommandId::RemoveDuplicateLines,
     "Remove duplicate lines",
     {},
     loaded,
     line_tool<RemoveDuplicates>},
    {CommandId::RemoveEmptyLines, "Remove empty lines", {}, loaded, line_tool<RemoveEmpty>},
    {CommandId::TrimTrailingSpaces, "Trim trailing spaces", {}, loaded, line_tool<TrimTrailing>},
    {CommandId::TimeDate, "Time/Date", time_date_chords, loaded_off_settings, time_date},
    {CommandId::ReloadFromDisk, "Reload from disk", {}, has_path, reload_from_disk},
    {CommandId::ShowInFolder, "Show in folder", {}, tab_has_file, show_tab_in_folder},
    {CommandId::CloseWindow, "Close window", {}, always, close_window},
    {CommandId::ClearRecent, "Clear list", {}, always, clear_recent},
    {CommandId::Redo, "Redo", redo_chords, can_redo, ask_editor<input::EditorAction::Redo>, nullptr,
     editor},
    {CommandId::Undo, "Undo", undo_chords, can_undo, ask_editor<input::EditorAction::Undo>, nullptr,
     editor},
    {CommandId::Cut, "Cut", cut_chords, loaded, clipboard<input::ClipboardAction::Cut>, nullptr,
     editor},
    {CommandId::Copy, "Copy", copy_chords, loaded, clipboard<input::ClipboardAction::Copy>, nullptr,
     editor},
    {CommandId::Paste, "Paste", paste_chords, loaded, clipboard<input::ClipboardAction::Paste>,
     nullptr, editor},
    // After "Cut", whose Shift+Del this chord also matches. Without a selection it is not
    // enabled, and Del is the editor's own key then.
    {CommandId::Delete, "Delete", delete_chords, selected,
     ask_editor<input::EditorAction::DeleteForward>, nullptr, editor},
    {CommandId::SelectAll, "Select all", select_all_chords, loaded,
     ask_editor<input::EditorAction::SelectAll>, nullptr, editor},
    {CommandId::DuplicateLine, "Duplicate line", duplicate_chords, loaded,
     ask_editor<input::EditorAction::Duplicate>, nullptr, editor},
    {CommandId::ColumnSelectUp, "Column select up", column_up_chords, loaded,
     ask_editor<input::EditorAction::ExtendColumnUp>, nullptr, editor},
    {CommandId::ColumnSelectDown, "Column select down", column_down_chords, loaded,
     ask_editor<input::EditorAction::ExtendColumnDown>, nullptr, editor},
    {CommandId::ColumnSelectLeft, "Column select left", column_left_chords, loaded,
     ask_editor<input::EditorAction::ExtendColumnLeft>, nullptr, editor},
    {CommandId::ColumnSelectRight, "Column select right", column_right_chords, loaded,
     ask_editor<input::EditorAction::ExtendColumnRight>, nullptr, editor},
    {CommandId::MoveLinesUp, "Move lines up", move_up_chords, loaded,
     ask_editor<input::EditorAction::MoveLinesUp>, nullptr, editor},
    {CommandId::MoveLinesDown, "Move lines down", move_down_chords, loaded,
     ask_editor<input::EditorAction::MoveLinesDown>, nullptr, editor},
    {CommandId::WordWrap, "Word wrap", word_wrap_chords, always,
     toggle_setting<&persist::Settings::word_wrap>, setting_on<&persist::Settings::word_wrap>},
    {CommandId::LineNumbers,
     "Line numbers",
     {},
     always,
     toggle_setting<&persist::Settings::line_numbers>,
     setting_on<&persist::Settings::line_numbers>},
    {CommandId::StatusBar,
     "Status bar",
     {},
     always,
     toggle_setting<&persist::Settings::status_bar>,
     setting_on<&persist::Settings::status_bar>},
    {CommandId::ShowWhitespace,
     "Show spaces and tabs",
     {},
     always,
     toggle_setting<&persist::Settings::show_whitespace>,
     setting_on<&persist::Settings::show_whitespace>},
    {CommandId::HighlightLine,
     "Highlight current line",
     {},
     always,
     toggle_setting<&persist::Settings::highlight_line>,
     setting_on<&persist::Settings::highlight_line>},
    {CommandId::CheckSpelling, "Check spelling", {}, always, toggle_spelling, spelling_checked},
    {CommandId::ThemeSystem,
     "Use system setting",
     {},
     always,
     choose_theme<persist::Theme::System>,
     theme_chosen<persist::Theme::System>},
    {CommandId::ThemeLight,
     "Light",
     {},
     always,
     choose_theme<persist::Theme::Light>,
     theme_chosen<persist::Theme::Light>},
    {CommandId::ThemeDark,
     "Dark",
     {},
     always,
     choose_theme<persist::Theme::Dark>,
     theme_chosen<persist::Theme::Dark>},
    {CommandId::Settings, "Settings", settings_chords, always, show_settings, nullptr,
     Scope::Window, true},
    // The context menus' rows: the word and the tab they act on are the menu's.
    {CommandId::ShowContextMenu, "Context menu", context_menu_chords, loaded,
     open_text_menu_at_caret, nullptr, editor},
    {CommandId::Suggestion1, "Suggestion 1", {}, suggestion_shown<1>, suggestion<1>},
    {CommandId::Suggestion2, "Suggestion 2", {}, suggestion_shown<2>, suggestion<2>},
    {CommandId::Suggestion3, "Suggestion 3", {}, suggestion_shown<3>, suggestion<3>},
    {CommandId::Suggestion4, "Suggestion 4", {}, suggestion_shown<4>, suggestion<4>},
    {CommandId::Suggestion5, "Suggestion 5", {}, suggestion_shown<5>, suggestion<5>},
    {CommandId::AddToDictionary, "Add to dictionary", {}, word_can_be_added, add_word},
    {CommandId::IgnoreWord, "Ignore", {}, word_can_be_ignored, ignore_word},
    {CommandId::CloseOtherTabs, "Close others", {}, tab_has_others, close_other_tabs},
    {CommandId::CloseTabsToTheRight,
     "Close tabs to the right",
     {},
     tab_has_tabs_to_its_right,
     close_tabs_to_the_right},
    {CommandId::CopyPath, "Copy path", {}, tab_has_file, copy_tab_path},
}};

} // namespace

// A view of the table itself, in matching order; nothing is copied.
std::span<const Command> commands() {
    return table;
}

// Every CommandId must have a row: the search result is dereferenced without a check for the end.
// A new id therefore needs its row, and the array's size raised with it.
const Command& command(CommandId id) {
    return *std::ranges::find(table, id, &Command::id);
}

// Whether the row is enabled plays no part here; the caller decides that. Ctrl+Shift+S passes over
// Save all, which wants Alt, and stops at Save as, before Save is tried. With the keyboard in a
// text field editor rows are skipped, so Ctrl+Z finds no row and the result is null.
const Command* command_for(const input::KeyPress& press, bool editor_has_keyboard) {
    const auto found = std::ranges::find_if(table, [&](const Command& candidate) {
        return (candidate.scope == Scope::Window || editor_has_keyboard) &&
               std::ranges::any_of(candidate.chords,
                                   [&](const Chord& chord) { return matches(chord, press); });
    });
    return found == table.end() ? nullptr : &*found;
}

// A row without chords, such as the case conversions, gives an empty string; front() on an empty
// span would be undefined.
std::string hint_of(const Command& row) {
    return row.chords.empty() ? std::string() : chord_text(row.chords.front());
}

// The test is made at the moment of the call, so a command that was enabled when a menu was drawn
// can still be turned down here.
bool run_command(App& app, CommandId id) {
    const Command& chosen = command(id);
    if (!chosen.enabled(app)) {
        return false;
    }
    chosen.run(app);
    return true;
}

void run_shortcuts(App& app, input::InputFrame& input) {
    // An open context menu has the keyboard, as a native one does.
    if (app.context_menu().menu) {
        return;
    }
    // Read once, before any command runs, so all presses of the frame are matched against the same
    // keyboard state even if an earlier command moves the focus.
    const bool editor_keys = app.editor_has_keyboard();
    // Matches are gathered before anything runs, because the second loop removes and inserts
    // events, which would upset a walk over the same vector. For that reason the press is copied;
    // the row may be a pointer, as the table stays put.
    std::vector<std::tuple<const Command*, input::KeyPress, std::uint32_t>> matched;
    for (const input::InputEvent& event : input.events) {
        if (const auto* press = std::get_if<input::KeyPress>(&event.data)) {
            if (const Command* found = command_for(*press, editor_keys)) {
                matched.emplace_back(found, *press, event.stroke);
            }
        }
    }
    for (const auto& [found, press, stroke] : matched) {
        // Asked before each press, since the command just run may have opened a question. The
        // remaining presses stay in the frame unconsumed.
        if (!app.dialogs().empty()) {
            return;
        }
        // Tested just before running and not while matching, because an earlier press of the frame
        // can change the answer, for instance by switching tabs.
        const bool enabled = found->enabled(app);
        // The press stays in the events for the editor or a widget. A disabled window row goes on
        // instead, and its press is consumed without effect.
        if (found->scope == Scope::Editor && !enabled) {
            continue;
        }
        // What was typed after it belongs to the field the command gives the keyboard to.
        if (found->moves_keyboard) {
            input.hold_after(stroke);
        }
        // Consuming a press takes the first one of its key and modifiers; every earlier one
        // was matched already and is gone, so it is this one. What the row asks of the editor
        // takes its place.
        const auto place = std::ranges::find_if(input.events, [&](const input::InputEvent& event) {
            const auto* pressed = std::get_if<input::KeyPress>(&event.data);
            return pressed && pressed->key == press.key && pressed->modifiers == press.modifiers;
        });
        // Kept as an index because removing the press invalidates iterators. Afterwards the index
        // names the gap it left: if the press was at 2, the event that followed it is now at 2.
        auto at = place - input.events.begin();
        input.consume_key(press.key, press.modifiers);
        if (enabled) {
            found->run(app);
        }
        // Inserting may move the vector's storage, so the position is worked out from begin() each
        // time. Stepping the index keeps the requests in their order: two of them land at 2 and 3,
        // ahead of what came after the press.
        for (input::InputEventData& request : app.take_editor_requests()) {
            input.events.insert(input.events.begin() + at, {std::move(request)});
            ++at;
        }
        // Later matched presses are not run, because they belong to the field that now gets the
        // keyboard.
        if (found->moves_keyboard) {
            return;
        }
    }
}

} // namespace tovrin::app
