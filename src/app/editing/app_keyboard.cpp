// Where the keyboard goes: the hold for a field on its way to it, the editor's requests from
// menus and shortcuts, and the window's clipboard.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/commands/context_menu.h"
#include "app/commands/menu_state.h"
#include "editor/editor_state.h"
#include "find/find_state.h"
#include "ui/editor_area.h"

namespace tovrin::app {

// A field asked for the keyboard (a shortcut opened it, or Enter gave it back) but has not got
// it yet: what comes meanwhile waits for it rather than going to the editor or being lost. A
// field that never takes it holds nothing for long.
void App::hold_input_for_field(input::InputFrame& input) {
    constexpr int longest_hold = 8;
    if (!keyboard_on_its_way() || input_held_frames_ >= longest_hold) {
        input_held_frames_ = 0;
        return;
    }
    ++input_held_frames_;
    input.hold_after(0);
}

bool App::keyboard_on_its_way() const {
    if (!dialogs_.empty()) {
        const auto* go_to = std::get_if<GoToLineDialog>(&dialogs_.top());
        return go_to && go_to->focus_pending;
    }
    return find_->open && !settings_page_ && (find_->focus_field || focus_replace_field_);
}

void App::request_clipboard(input::ClipboardAction action) {
    editor_requests_.emplace_back(input::ClipboardRequest{action});
    request_editor_focus();
    env_->window->request_repaint();
}

void App::request_editor_action(input::EditorAction action) {
    editor_requests_.emplace_back(input::ActionRequest{action});
    request_editor_focus();
    env_->window->request_repaint();
}

// Asked for by a menu in the last frame: before this frame's input.
void App::deliver_editor_requests(input::InputFrame& input) {
    std::vector<input::InputEvent> requests;
    for (input::InputEventData& request : take_editor_requests()) {
        requests.push_back({std::move(request)});
    }
    input.events.insert(input.events.begin(), std::make_move_iterator(requests.begin()),
                        std::make_move_iterator(requests.end()));
}

bool App::editor_has_keyboard() const {
    return dialogs_.empty() && !menu_->open() && !context_menu_->menu && !settings_page_ &&
           !tabs_.current_tab().loader &&
           (editor_->focus_requested() || !ui::text_field_had_keyboard());
}

void App::set_clipboard_text(const std::string& text) {
    env_->window->set_clipboard_text(text);
}

void App::request_editor_focus() {
    editor_->request_focus();
}

std::optional<std::string> App::read_clipboard() {
    std::optional<std::string> text = env_->window->clipboard_text();
    if (!text) {
        set_notice("Couldn't read the clipboard.");
    }
    return text;
}

} // namespace tovrin::app
