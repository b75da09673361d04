#pragma once
// A menu that pops up where it is asked for (at the pointer, or at the caret), drawn from a
// list of entries like the menu bar's. It returns the entry clicked; what it does is the
// caller's business.

#include "ui/menu_bar.h"

#include <imgui.h>
#include <optional>
#include <span>

namespace tovrin::ui {

struct ContextMenuRequest {
    // Opens the menu with its top-left corner here, in pixels; it is moved to stay inside the
    // window.
    std::optional<ImVec2> open_at{};
    // Escape: the menu closes. Enter: the item the keyboard is on is clicked.
    bool close = false;
    bool activate = false;
};

struct ContextMenuResult {
    std::optional<std::uint32_t> clicked{};
    // The menu is open at the end of the frame.
    bool open = false;
    // The menu could not open yet, because the press that asked for it would close it again:
    // ask in the next frame.
    bool open_pending = false;
};

// While the menu is open the keyboard moves through it (arrows, Enter); a click anywhere else
// closes it.
ContextMenuResult draw_context_menu(const char* id, std::span<const MenuEntry> entries,
                                    const ContextMenuRequest& request);

} // namespace tovrin::ui
