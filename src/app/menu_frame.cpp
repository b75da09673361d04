// The menu bar in the frame, and the commands only the menus give.

#include "app/app.h"
#include "app/commands.h"
#include "app/menu_entries.h"
#include "platform/show_in_folder.h"

namespace tovrin::app {
namespace {

// Tells the font about the texts of each entry and, by recursion, of the submenus inside it,
// before the bar is drawn from the same tree.
void need_labels(UiFont& font, const std::vector<ui::MenuEntry>& entries) {
    for (const ui::MenuEntry& entry : entries) {
        font.need(entry.label);
        font.need(entry.hint);
        font.need(entry.hover_text);
        need_labels(font, entry.entries);
    }
}

} // namespace

void App::follow_menu_keys(InputFrame& input) {
    // An open dialog only keeps Alt from opening a menu; closing one still works.
    menu_.follow_keys(input, !dialogs_.empty());
    if (menu_.request().open_first || menu_.request().close) {
        env_.window->request_repaint();
    }
}

void App::draw_menu_bar() {
    const std::vector<ui::MenuEntry> menus = menu_entries(*this);
    need_labels(ui_font_, menus);
    const ui::MenuBarResult result = ui::draw_menu_bar("menu", menus, menu_.request());
    // Called before the early return below, so that the open state is recorded even when nothing
    // was clicked.
    if (menu_.follow_bar(result.open, editor_.has_focus())) {
        request_editor_focus();
    }
    if (!result.clicked) {
        return;
    }
    const MenuChoice choice = menu_choice(*result.clicked);
    if (choice.command) {
        run_command(*this, *choice.command);
    } else if (choice.recent && *choice.recent < settings_.live.recent.size()) {
        // A copy: opening the file moves it to the top of the list.
        const std::filesystem::path path = settings_.live.recent[*choice.recent];
        open_path(path);
    }
}

void App::show_in_folder(std::size_t index) {
    if (index >= tabs_.size() || !tabs_[index].document.path) {
        return;
    }
    if (const auto call = platform::show_in_folder_call(*tabs_[index].document.path)) {
        env_.start_program(call->program, call->arguments);
    }
}

void App::close_window() {
    env_.window->close();
}

void App::request_clipboard(ClipboardAction action) {
    // Held until deliver_clipboard_requests puts it among a frame's input events, so a menu's
    // request travels the same way as other input. The editor is given the focus for it, and the
    // repaint brings the frame that delivers it.
    pending_clipboard_.push_back(action);
    request_editor_focus();
    env_.window->request_repaint();
}

void App::deliver_clipboard_requests(InputFrame& input) {
    for (const ClipboardAction action : pending_clipboard_) {
        input.events.push_back({ClipboardRequest{action}});
    }
    // Emptied so that each request goes out once.
    pending_clipboard_.clear();
}

} // namespace tovrin::app
