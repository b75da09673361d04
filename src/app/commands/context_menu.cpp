/*
 * Builds the entries of the text and tab menus and carries out the rows that act on a menu's word
 * or tab. The open menu in the app's state is what they share: menu_tab and menu_word look up the
 * target there, both when a row's enabled state is asked and again when it runs. A tab that has
 * closed or a word that has changed since then gives no target, and the action does nothing.
 */
#include "app/commands/context_menu.h"

#include "app/app.h"
#include "app/commands/commands.h"
#include "app/commands/menu_entries.h"

#include <algorithm>
#include <ranges>

namespace tovrin::app {
namespace {

using enum CommandId;

// Suggestion i sits at place i, so the count must equal most_suggestions: a larger constant would
// fill the rest with the first id, NewWindow.
constexpr std::array<CommandId, most_suggestions> suggestion_rows = {
    Suggestion1, Suggestion2, Suggestion3, Suggestion4, Suggestion5};

std::vector<ui::MenuEntry> text_entries(const App& app, const ContextMenu& menu) {
    std::vector<ui::MenuEntry> entries;
    if (menu.word) {
        // Eight suggestions show as five, two as two. With none, the entries to add or ignore the
        // word still appear.
        const std::size_t shown = std::min(menu.word->suggestions.size(), most_suggestions);
        for (std::size_t i = 0; i < shown; ++i) {
            // The row supplies the action and enabled state; its numbered label gives way to the
            // suggested word.
            ui::MenuEntry entry = menu_item(app, suggestion_rows[i]);
            entry.label = menu.word->suggestions[i];
            entries.push_back(std::move(entry));
        }
        entries.push_back(menu_item(app, AddToDictionary));
        entries.push_back(menu_item(app, IgnoreWord));
        entries.push_back(menu_separator());
    }
    for (const CommandId id : {Undo, Redo}) {
        entries.push_back(menu_item(app, id));
    }
    entries.push_back(menu_separator());
    for (const CommandId id : {Cut, Copy, Paste, Delete}) {
        entries.push_back(menu_item(app, id));
    }
    entries.push_back(menu_separator());
    entries.push_back(menu_item(app, SelectAll));
    return entries;
}

std::vector<ui::MenuEntry> tab_entries(const App& app) {
    std::vector<ui::MenuEntry> entries;
    for (const CommandId id : {CloseTab, CloseOtherTabs, CloseTabsToTheRight}) {
        entries.push_back(menu_item(app, id));
    }
    // The separator is added together with the file entries, so a tab without a file does not end
    // its menu on one.
    if (tab_has_file(app)) {
        entries.push_back(menu_separator());
        entries.push_back(menu_item(app, CopyPath));
        entries.push_back(menu_item(app, ShowInFolder));
    }
    return entries;
}

// Points into the app's state, so the result holds just until the menu is replaced or cleared.
const ContextMenu* open_menu(const App& app) {
    const std::optional<ContextMenu>& menu = app.context_menu().menu;
    return menu ? &*menu : nullptr;
}

// The word of the open text menu, while it is the current tab's and still reads as it did.
const WordSuggestions* menu_word(const App& app) {
    const ContextMenu* menu = open_menu(app);
    if (menu == nullptr || menu->kind != ContextMenuKind::Text || !menu->word ||
        menu->tab_id != app.tabs().current_tab().tab_id) {
        return nullptr;
    }
    // If an edit shifts the text, the saved range covers other characters, the comparison fails
    // and no word is returned.
    const WordSuggestions& word = *menu->word;
    const doc::Document& document = app.tabs().current_tab().document;
    return document.text().slice(word.word.start, word.word.end) == word.text ? &word : nullptr;
}

const doc::Tab* tab_at(const App& app, std::optional<std::size_t> index) {
    return index ? &app.tabs()[*index] : nullptr;
}

// Covers first up to but not including end. Ids are collected because indexes shift as tabs close.
std::vector<std::uint64_t> ids_of(const App& app, std::size_t first, std::size_t end) {
    std::vector<std::uint64_t> ids;
    for (std::size_t i = first; i < end; ++i) {
        ids.push_back(app.tabs()[i].tab_id);
    }
    return ids;
}

} // namespace

std::vector<ui::MenuEntry> context_menu_entries(const App& app, const ContextMenu& menu) {
    return menu.kind == ContextMenuKind::Text ? text_entries(app, menu) : tab_entries(app);
}

// Without an open tab menu this is the current tab, which is how Ctrl+W shares its row with the
// menu. The result is empty when the menu's tab is gone.
std::optional<std::size_t> menu_tab(const App& app) {
    const ContextMenu* menu = open_menu(app);
    if (menu == nullptr || menu->kind != ContextMenuKind::Tab) {
        return app.tabs().current_index();
    }
    return app.tabs().index_of(menu->tab_id);
}

// Tests that there is a tab, not its index, so the first tab at index 0 counts.
bool tab_has_others(const App& app) {
    return menu_tab(app) && app.tabs().size() > 1;
}

// With 4 tabs, index 3 gives 4 < 4, so the last tab has none.
bool tab_has_tabs_to_its_right(const App& app) {
    const auto index = menu_tab(app);
    return index && *index + 1 < app.tabs().size();
}

bool tab_has_file(const App& app) {
    const doc::Tab* tab = tab_at(app, menu_tab(app));
    return tab != nullptr && tab->document.path.has_value();
}

void close_menu_tab(App& app) {
    if (const auto index = menu_tab(app)) {
        app.close_tab_with_check(*index);
    }
}

void close_other_tabs(App& app) {
    if (const auto index = menu_tab(app)) {
        // For index 2 of 5 tabs this collects the ids at 0 and 1, then those at 3 and 4.
        std::vector<std::uint64_t> ids = ids_of(app, 0, *index);
        std::ranges::copy(ids_of(app, *index + 1, app.tabs().size()), std::back_inserter(ids));
        app.close_tabs(std::move(ids));
    }
}

void close_tabs_to_the_right(App& app) {
    if (const auto index = menu_tab(app)) {
        app.close_tabs(ids_of(app, *index + 1, app.tabs().size()));
    }
}

void copy_tab_path(App& app) {
    if (const doc::Tab* tab = tab_at(app, menu_tab(app)); tab && tab->document.path) {
        app.set_clipboard_text(platform::path_to_text(*tab->document.path));
    }
}

void show_tab_in_folder(App& app) {
    if (const auto index = menu_tab(app)) {
        app.show_in_folder(*index);
    }
}

// Numbers start at 1 and stop at the five the menu can show.
bool has_suggestion(const App& app, std::size_t number) {
    const WordSuggestions* word = menu_word(app);
    return word != nullptr && number <= std::min(word->suggestions.size(), most_suggestions);
}

// One edit, so one undo step.
void use_suggestion(App& app, std::size_t number) {
    const WordSuggestions* word = menu_word(app);
    if (word == nullptr || number == 0 || number > word->suggestions.size()) {
        return;
    }
    doc::Document& document = app.tabs().current_tab().document;
    // Closing the history on both sides keeps typing before or after from joining the
    // replacement's undo step.
    document.close_history();
    document.replace(word->word.start, word->word.end, word->suggestions[number - 1],
                     doc::EditKind::Other);
    document.close_history();
    app.request_editor_focus();
}

// An empty function tests false here; calling it would throw, so add_word repeats this test first.
bool word_can_be_added(const App& app) {
    const WordSuggestions* word = menu_word(app);
    return word != nullptr && word->can_add && app.word_suggestions().add_to_dictionary;
}

void add_word(App& app) {
    if (word_can_be_added(app)) {
        app.word_suggestions().add_to_dictionary(menu_word(app)->text);
    }
}

bool word_can_be_ignored(const App& app) {
    const WordSuggestions* word = menu_word(app);
    return word != nullptr && word->can_ignore && app.word_suggestions().ignore;
}

void ignore_word(App& app) {
    if (word_can_be_ignored(app)) {
        app.word_suggestions().ignore(menu_word(app)->text);
    }
}

void open_text_menu_at_caret(App& app) {
    app.open_text_menu(app.tabs().current_tab().document.head, std::nullopt);
}

} // namespace tovrin::app
