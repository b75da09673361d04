#pragma once
// The commands of the window and its one keymap: what menus, the shortcut step and tests call.
// A command is named by its menu label everywhere; its chords are the shortcuts that run it,
// and the menus show its first chord. Every chord of the program is a row here: the editor's
// named actions too, whose rows ask the editor for the action.

#include "app/commands/chord.h"
#include "input/input_frame.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::app {

class App;

enum class CommandId : std::uint8_t {
    NewWindow,
    NewTab,
    Open,
    SaveAll,
    SaveAs,
    Save,
    CloseTab,
    PreviousTab,
    NextTab,
    Tab1,
    Tab2,
    Tab3,
    Tab4,
    Tab5,
    Tab6,
    Tab7,
    Tab8,
    LastTab,
    ZoomIn,
    ZoomOut,
    ResetZoom,
    GoToLine,
    Find,
    Replace,
    FindPrevious,
    FindNext,
    Uppercase,
    Lowercase,
    TitleCase,
    SortLinesAscending,
    SortLinesDescending,
    RemoveDuplicateLines,
    RemoveEmptyLines,
    TrimTrailingSpaces,
    TimeDate,
    DuplicateLine,
    ReloadFromDisk,
    ShowInFolder,
    CloseWindow,
    ClearRecent,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    MoveLinesUp,
    MoveLinesDown,
    ColumnSelectUp,
    ColumnSelectDown,
    ColumnSelectLeft,
    ColumnSelectRight,
    WordWrap,
    LineNumbers,
    StatusBar,
    ShowWhitespace,
    HighlightLine,
    CheckSpelling,
    ThemeSystem,
    ThemeLight,
    ThemeDark,
    Settings,
    ShowContextMenu,
    Suggestion1,
    Suggestion2,
    Suggestion3,
    Suggestion4,
    Suggestion5,
    AddToDictionary,
    IgnoreWord,
    CloseOtherTabs,
    CloseTabsToTheRight,
    CopyPath,
};

// Window rows act whatever has the keyboard. Editor rows act only while the editor has it (no
// text field, menu or question takes it), and a press they cannot run is left to the editor
// and the widgets: Ctrl+Z in the find field undoes there.
enum class Scope : std::uint8_t { Window, Editor };

struct Command {
    CommandId id;
    std::string_view label;
    // Tried in this order; the first that matches runs the command.
    std::span<const Chord> chords;
    bool (*enabled)(const App&);
    void (*run)(App&);
    // Check and radio items: whether the entry is ticked now.
    bool (*checked)(const App&) = nullptr;
    Scope scope = Scope::Window;
    // The command gives the keyboard to a field: what is typed after its chord goes there.
    bool moves_keyboard = false;
};

// Every command, in the order a press is matched against their chords: a command whose chord
// is more specific comes before one that would also match its presses.
std::span<const Command> commands();
const Command& command(CommandId id);

// Runs the command if it is enabled now and says whether it ran.
bool run_command(App& app, CommandId id);

// The row a press runs: the first in table order with a chord it matches, editor rows only
// while the editor has the keyboard.
const Command* command_for(const input::KeyPress& press, bool editor_has_keyboard);

// The hint the menu shows for a row: its first chord, or nothing.
std::string hint_of(const Command& row);

// Runs the command of each press that matches a chord, in the order the presses arrived,
// until a question is pending: the presses after it belong to the question. A matching press
// is consumed, so no widget sees it, even when its command is not enabled.
void run_shortcuts(App& app, input::InputFrame& input);

} // namespace tovrin::app
