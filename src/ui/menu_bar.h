#pragma once
// The menu bar: a top panel of menus drawn from a tree of entries. It returns the entry the
// user clicked; what the entry does is the caller's business.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovrin::ui {

enum class MenuEntryKind : std::uint8_t { Item, Submenu, Separator, Label };

struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Item;
    std::string label{};
    // The shortcut text shown at the right of an item.
    std::string hint{};
    // Shown while the pointer rests on the item; empty for none.
    std::string hover_text{};
    bool enabled = true;
    // Check and radio items: whether it is ticked.
    std::optional<bool> checked{};
    // What a click on the item returns.
    std::uint32_t id = 0;
    // A submenu's entries.
    std::vector<MenuEntry> entries{};
};

// What the keyboard asked of the bar this frame.
struct MenuBarRequest {
    bool open_first = false;
    bool close = false;
    // Enter: the item the keyboard is on is clicked (the toolkit itself takes only Space).
    bool activate = false;
};

struct MenuBarResult {
    std::optional<std::uint32_t> clicked{};
    // A menu is open at the end of the frame.
    bool open = false;
};

// Draws the entries into the open menu or popup; a click on an item, or Enter (`activate`) on
// the item the keyboard is on, sets `clicked` to its id.
void draw_menu_entries(std::span<const MenuEntry> entries, bool activate,
                       std::optional<std::uint32_t>& clicked);

// Draws the bar as the top panel `id` under the panels drawn before it. The menus are the
// submenus of `menus`. While one is open the keyboard moves through it (arrows, Enter, Escape);
// otherwise the toolkit's keyboard navigation stays off, so the editor keeps its keys.
MenuBarResult draw_menu_bar(const char* id, std::span<const MenuEntry> menus,
                            MenuBarRequest request);

} // namespace tovrin::ui
