#pragma once
// The commands of the window: what menus, the shortcut step and tests call. A command is
// named by its menu label everywhere; its chords are the shortcuts that run it.

#include "app/chord.h"
#include "input/input_frame.h"

#include <cstdint>
#include <span>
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
    WordWrap,
    LineNumbers,
    StatusBar,
    ShowWhitespace,
    HighlightLine,
    ThemeSystem,
    ThemeLight,
    ThemeDark,
    Settings,
};

struct Command {
    CommandId id;
    std::string_view label;
    // Tried in this order; the first that matches runs the command.
    std::span<const Chord> chords;
    bool (*enabled)(const App&);
    void (*run)(App&);
    // The shortcut the menu shows beside the label. The editor's own keys have a hint and no
    // chord here: the editor handles them while it has the keyboard.
    std::string_view hint = {};
    // Check and radio items: whether the entry is ticked now.
    bool (*checked)(const App&) = nullptr;
};

// Every command, in the order a press is matched against their chords: a command whose chord
// is more specific comes before one that would also match its presses.
std::span<const Command> commands();
const Command& command(CommandId id);

// Runs the command if it is enabled now and says whether it ran.
bool run_command(App& app, CommandId id);

// Runs the command of each press that matches a chord, in the order the presses arrived,
// until a question is pending: the presses after it belong to the question. A matching press
// is consumed, so no widget sees it, even when its command is not enabled.
void run_shortcuts(App& app, InputFrame& input);

} // namespace tovrin::app
