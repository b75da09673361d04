// The menu bar and the context menus in the frame, and the commands only the menus give.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/commands/commands.h"
#include "app/commands/context_menu.h"
#include "app/commands/menu_entries.h"
#include "app/commands/menu_state.h"
#include "app/look/ui_font.h"
#include "editor/editor_state.h"
#include "persist/settings_state.h"
#include "platform/show_in_folder.h"
#include "ui/context_menu.h"
#include "ui/editor_area.h"

namespace tovrin::app {
namespace {

// Goes down into submenus as well, so the text of a submenu still closed is asked for too; an
// entry with no entries of its own ends the descent.
void need_labels(UiFont& font, const std::vector<ui::MenuEntry>& entries) {
    for (const ui::MenuEntry& entry : entries) {
        font.need(entry.label);
        font.need(entry.hint);
        font.need(entry.hover_text);
        need_labels(font, entry.entries);
    }
}

} // namespace

void App::follow_menu_keys(input::InputFrame& input) {
    // The second argument is true while a dialog is pending. The request this step leaves in menu_
    // is read by draw_menu_bar.
    menu_->follow_keys(input, !dialogs_.empty());
    if (menu_->request().open_first || menu_->request().close) {
        env_->window->request_repaint();
    }
}

void App::draw_menu_bar() {
    const std::vector<ui::MenuEntry> menus = menu_entries(*this);
    need_labels(*ui_font_, menus);
    const ui::MenuBarResult result = ui::draw_menu_bar("menu", menus, menu_->request());
    // follow_bar is told whether the bar is open and whether the editor has focus; when it answers
    // true, the keyboard goes back to the editor.
    if (menu_->follow_bar(result.open, editor_->has_focus())) {
        request_editor_focus();
    }
    if (!result.clicked) {
        return;
    }
    // A click stands for either a command or a place in the recent list. The place is checked
    // against the list as it is now, so one past its end does nothing.
    const MenuChoice choice = menu_choice(*result.clicked);
    if (choice.command) {
        run_command(*this, *choice.command);
    } else if (choice.recent && *choice.recent < settings_->live.recent.size()) {
        // A copy: opening the file moves it to the top of the list.
        const std::filesystem::path path = settings_->live.recent[*choice.recent];
        open_path(path);
    }
}

// Only records the menu; draw_context_menu shows it. The whole state is replaced, which also drops
// a close or activate left from an earlier menu. The word is looked up once, here, and stays the
// same while the menu is open.
void App::open_text_menu(text::CharIndex at, std::optional<input::Point> pixels) {
    const doc::Tab& tab = tabs_.current_tab();
    std::optional<WordSuggestions> word;
    if (word_suggestions_->at) {
        word = word_suggestions_->at(tab.document, at);
    }
    *context_menu_ = {.menu = ContextMenu{.kind = ContextMenuKind::Text,
                                          .tab_id = tab.tab_id,
                                          .word = std::move(word)},
                      .open_at = pixels,
                      .at_caret = !pixels};
    env_->window->request_repaint();
}

void App::open_tab_menu(std::size_t index, input::Point pixels) {
    if (index >= tabs_.size()) {
        return;
    }
    *context_menu_ = {.menu =
                          ContextMenu{.kind = ContextMenuKind::Tab, .tab_id = tabs_[index].tab_id},
                      .open_at = pixels};
    env_->window->request_repaint();
}

// Escape closes the open menu and Enter clicks its item under the keyboard; neither reaches
// anything else.
void App::follow_context_menu_keys(input::InputFrame& input) {
    if (!context_menu_->menu) {
        return;
    }
    // Assigned anew on each call while a menu is up, so a press counts for one frame only. With no
    // menu the keys are left for the other steps.
    context_menu_->close_asked = input.consume_key(input::Key::Escape, {});
    context_menu_->activate_asked = input.consume_key(input::Key::Enter, {});
}

// After the panels: the editor has placed a menu asked for at the caret.
void App::draw_context_menu() {
    ContextMenuState& state = *context_menu_;
    if (!state.menu) {
        return;
    }
    // Still set at this point, the menu has no place to open at, so the request is dropped instead
    // of waiting for a later frame.
    if (state.at_caret) {
        state = {};
        return;
    }
    const std::vector<ui::MenuEntry> entries = context_menu_entries(*this, *state.menu);
    need_labels(*ui_font_, entries);
    // Read before open_at is reset below: in the frame that opens the menu, a result that is not
    // open yet must not be taken for a menu the user closed.
    const bool opening = state.open_at.has_value();
    const ui::ContextMenuRequest request{
        .open_at = state.open_at ? std::optional(ImVec2(state.open_at->x, state.open_at->y))
                                 : std::nullopt,
        .close = state.close_asked,
        .activate = state.activate_asked};
    const ui::ContextMenuResult result = ui::draw_context_menu("context-menu", entries, request);
    // While the opening is pending, open_at is kept and a repaint is asked for, so the next frame
    // tries the same place again.
    if (!result.open_pending) {
        state.open_at.reset();
    }
    if (result.clicked) {
        // The clicked value is cast straight to a CommandId, so the entries must carry command
        // ids. The command runs before the state is cleared and can still read which tab and word
        // the menu was for.
        run_command(*this, static_cast<CommandId>(*result.clicked));
    }
    if (result.open_pending) {
        env_->window->request_repaint();
    } else if (!result.open && !opening) {
        state = {};
        request_editor_focus();
    }
}

void App::show_in_folder(std::size_t index) {
    // A tab without a path has no file to show, so nothing is started.
    if (index >= tabs_.size() || !tabs_[index].document.path) {
        return;
    }
    if (const auto call = platform::show_in_folder_call(*tabs_[index].document.path)) {
        env_->start_program(call->program, call->arguments);
    }
}

} // namespace tovrin::app
