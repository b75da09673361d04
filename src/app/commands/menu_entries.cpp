/*
 * Builds the File, Edit and View menus as value trees from the App's present state, and turns a
 * clicked entry's id back into what it stands for. The command items come from menu_item, so their
 * labels and states are read from the command table anew on each build. Building and choosing
 * share one id space split at first_recent_id: recent_files adds it to a file's position and
 * menu_choice subtracts it again.
 */
#include "app/commands/menu_entries.h"

#include "app/app.h"
#include "app/commands/commands.h"
#include "persist/settings_state.h"

#include <utility>

namespace tovrin::app {
namespace {

// Recent files take the ids from here up; commands stay below.
constexpr std::uint32_t first_recent_id = 0x10000;

using ui::MenuEntry;
using ui::MenuEntryKind;
using enum CommandId;

MenuEntry item(const App& app, CommandId id) {
    return menu_item(app, id);
}

MenuEntry separator() {
    return menu_separator();
}

MenuEntry label(std::string text) {
    return {.kind = MenuEntryKind::Label, .label = std::move(text)};
}

MenuEntry submenu(std::string text, std::vector<MenuEntry> entries) {
    return {
        .kind = MenuEntryKind::Submenu, .label = std::move(text), .entries = std::move(entries)};
}

// With no recent files the submenu is still there, holding just a label; the separator and
// ClearRecent are added only when there is something to clear.
MenuEntry recent_files(const App& app) {
    const auto& recent = app.settings().live.recent;
    std::vector<MenuEntry> entries;
    if (recent.empty()) {
        entries.push_back(label("Nothing yet"));
    }
    for (std::size_t i = 0; i < recent.size(); ++i) {
        // The id carries the position alone, so it names the right file only while the list stays
        // unchanged between building the menu and handling the click. The third file, i = 2, gets
        // 0x10002, and menu_choice gives back 2.
        entries.push_back({.label = platform::path_to_text(recent[i]),
                           .id = first_recent_id + static_cast<std::uint32_t>(i)});
    }
    if (!recent.empty()) {
        entries.push_back(separator());
        entries.push_back(item(app, ClearRecent));
    }
    return submenu("Recent files", std::move(entries));
}

MenuEntry file_menu(const App& app) {
    return submenu("File",
                   {item(app, NewTab), item(app, NewWindow), item(app, Open), recent_files(app),
                    separator(), item(app, Save), item(app, SaveAs), item(app, SaveAll),
                    separator(), item(app, ReloadFromDisk), item(app, ShowInFolder), separator(),
                    item(app, CloseTab), item(app, CloseWindow)});
}

MenuEntry convert_menu(const App& app) {
    return submenu("Convert", {item(app, Uppercase), item(app, Lowercase), item(app, TitleCase),
                               separator(), item(app, SortLinesAscending),
                               item(app, SortLinesDescending), item(app, RemoveDuplicateLines),
                               item(app, RemoveEmptyLines), item(app, TrimTrailingSpaces),
                               label("Line tools work on the selected lines, or the whole file.")});
}

MenuEntry edit_menu(const App& app) {
    return submenu("Edit",
                   {item(app, Undo), item(app, Redo), separator(), item(app, Cut), item(app, Copy),
                    item(app, Paste), item(app, Delete), separator(), item(app, Find),
                    item(app, FindNext), item(app, FindPrevious), item(app, Replace),
                    item(app, GoToLine), separator(), item(app, SelectAll), item(app, TimeDate),
                    item(app, DuplicateLine), convert_menu(app)});
}

MenuEntry view_menu(const App& app) {
    // Its chord shows only when the pointer rests on it.
    MenuEntry word_wrap = item(app, WordWrap);
    // The exchange hands the old hint to hover_text and leaves hint empty in one step.
    word_wrap.hover_text = std::exchange(word_wrap.hint, {});
    return submenu("View",
                   {submenu("Zoom", {item(app, ZoomIn), item(app, ZoomOut), item(app, ResetZoom)}),
                    std::move(word_wrap), item(app, LineNumbers), item(app, StatusBar),
                    item(app, ShowWhitespace), item(app, HighlightLine), item(app, CheckSpelling),
                    separator(), label("Theme"), item(app, ThemeSystem), item(app, ThemeLight),
                    item(app, ThemeDark)});
}

} // namespace

// Calls the row's enabled and checked functions at once, so the entry is a snapshot of this
// moment. A row without a checked function yields nullopt, which keeps a command that has no
// on/off state apart from one that is off.
MenuEntry menu_item(const App& app, CommandId id) {
    const Command& row = command(id);
    return {.label = std::string(row.label),
            .hint = hint_of(row),
            .enabled = row.enabled(app),
            .checked = row.checked ? std::optional(row.checked(app)) : std::nullopt,
            .id = static_cast<std::uint32_t>(id)};
}

MenuEntry menu_separator() {
    return {.kind = MenuEntryKind::Separator};
}

std::vector<MenuEntry> menu_entries(const App& app) {
    return {file_menu(app), edit_menu(app), view_menu(app)};
}

// Fills exactly one of the two fields. CommandId is eight bits wide, so a command's id is at most
// 255 and can't reach the recent range. The cast doesn't check that the command exists: pass only
// ids that menu_item or recent_files gave out.
MenuChoice menu_choice(std::uint32_t id) {
    if (id >= first_recent_id) {
        return {.recent = id - first_recent_id};
    }
    return {.command = static_cast<CommandId>(id)};
}

} // namespace tovrin::app
