#pragma once
// The menu tree, File, Edit and View, built from the command table for this frame: each item
// is a command's row (label, shortcut hint, enabled and checked state) and a click on it runs
// that command. The recent files are items of their own.

#include "ui/menu_bar.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tovrin::app {

class App;
enum class CommandId : std::uint8_t;

std::vector<ui::MenuEntry> menu_entries(const App& app);

// The entry of a command's row as it is now, and a separator.
ui::MenuEntry menu_item(const App& app, CommandId id);
ui::MenuEntry menu_separator();

// What a clicked entry's id stands for: a command, or the recent file at this index.
struct MenuChoice {
    std::optional<CommandId> command{};
    std::optional<std::size_t> recent{};
};
MenuChoice menu_choice(std::uint32_t id);

} // namespace tovrin::app
