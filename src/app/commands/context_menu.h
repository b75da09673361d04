#pragma once
// The context menus: the text's (the edits, and a misspelled word's suggestions on top) and a
// tab's. Each entry is a row of the command table; the rows that act on the menu's word or tab
// read it from the menu's state through the functions below.

#include "doc/document.h"
#include "input/input_frame.h"
#include "text/char_range.h"
#include "ui/menu_bar.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::app {

class App;

// What the spell checker says about the word at a position.
struct WordSuggestions {
    text::CharRange word{};
    // The word as it was checked: a suggestion replaces it only while it still reads so.
    std::string text{};
    // Best first; the menu shows up to `most_suggestions`.
    std::vector<std::string> suggestions{};
    bool can_add = false;
    bool can_ignore = false;
};

inline constexpr std::size_t most_suggestions = 5;

// How the menu asks about the word under the pointer. An empty `at` gives no word, so the
// menu shows the edits alone.
struct WordSuggestionSource {
    std::function<std::optional<WordSuggestions>(const doc::Document&, text::CharIndex)> at{};
    std::function<void(const std::string& word)> add_to_dictionary{};
    std::function<void(const std::string& word)> ignore{};
};

enum class ContextMenuKind : std::uint8_t { Text, Tab };

struct ContextMenu {
    ContextMenuKind kind = ContextMenuKind::Text;
    // The tab it is about: the right-clicked one, or the current one for the text.
    std::uint64_t tab_id = 0;
    std::optional<WordSuggestions> word{};
};

// The menu shown, or on its way: it opens at `open_at` (pixels) in the next drawing, or at the
// caret once the editor has placed it.
struct ContextMenuState {
    std::optional<ContextMenu> menu{};
    std::optional<input::Point> open_at{};
    bool at_caret = false;
    // This frame's Escape and Enter.
    bool close_asked = false;
    bool activate_asked = false;
};

// The menu's entries, with their enabled states as they are now.
std::vector<ui::MenuEntry> context_menu_entries(const App& app, const ContextMenu& menu);

// For the command table's rows of the menus. The tab a row acts on is the tab menu's while it
// is open (it has the keyboard then: no shortcut runs), and the current tab otherwise.
std::optional<std::size_t> menu_tab(const App& app);
bool tab_has_others(const App& app);
bool tab_has_tabs_to_its_right(const App& app);
bool tab_has_file(const App& app);
void close_menu_tab(App& app);
void close_other_tabs(App& app);
void close_tabs_to_the_right(App& app);
void copy_tab_path(App& app);
void show_tab_in_folder(App& app);

bool has_suggestion(const App& app, std::size_t number);
void use_suggestion(App& app, std::size_t number);
bool word_can_be_added(const App& app);
void add_word(App& app);
bool word_can_be_ignored(const App& app);
void ignore_word(App& app);

void open_text_menu_at_caret(App& app);

} // namespace tovrin::app
