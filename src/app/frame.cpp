#include "app/app.h"
#include "app/commands.h"
#include "app/loading.h"
#include "ui/central_panel.h"
#include "ui/loading_view.h"
#include "ui/notice.h"

namespace tovrin::app {

void App::update(InputFrame& input) {
    // Theme and fonts first: everything drawn below uses them.
    apply_theme(input);
    apply_fonts();
    // What workers, the hand-off and the system brought, before any input acts on the tabs.
    poll_loaders();
    poll_integration();
    poll_updates();
    poll_file_choice();
    take_hand_off();
    open_dropped_files(input);
    check_outside_changes(input);
    // Menu keys before shortcuts: a lone Alt and an open menu's Escape and Enter are the
    // menu's, the context menu's too.
    follow_menu_keys(input);
    follow_context_menu_keys(input);
    // A field on its way to the keyboard holds what follows before shortcuts or the editor see it.
    hold_input_for_field(input);
    // The menu's editor actions of the last frame go in as this frame's first events.
    deliver_editor_requests(input);
    // Shortcuts consume their presses before any widget sees the input.
    app::run_shortcuts(*this, input);
    apply_escape_rule(input);
    update_find();
    schedule_postponed_search();
    // Only what is left is handed to the widgets, once, before the first panel.
    env_.window->begin_widgets(input);
    // Panels in layout order: each top and bottom panel takes its height off the rest.
    draw_panels(input);
    // The context menu, dialogs, a field's composition and the notice float over the panels.
    draw_context_menu();
    show_dialog();
    show_field_composition(input.pixels_per_point);
    show_notice();
    if (ui_font_.extension_pending()) {
        env_.window->request_repaint();
    }
    // Title, settings and session follow what this frame changed.
    title_.update(*env_.window, tabs_.current_tab());
    settings_.write_changes(env_.data_folder);
    save_session_when_due();
    // Close handling last: the close rules see the frame's final state of every tab.
    handle_close_request(input.close_requested());
}

void App::handle_close_request(bool close_requested) {
    const bool passes = close_.run_frame_step(close_requested, tabs_, dialogs_, *env_.window,
                                              [this] { return exit_keeps_every_text(); });
    updates_.follow_restart(close_requested, passes, dialogs_.empty() && !close_.allowed());
}

// A field asked for the keyboard (a shortcut opened it, or Enter gave it back) but has not got
// it yet: what comes meanwhile waits for it rather than going to the editor or being lost. A
// field that never takes it holds nothing for long.
void App::hold_input_for_field(InputFrame& input) {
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
    return find_.open && !settings_page_ && (find_.focus_field || focus_replace_field_);
}

void App::apply_theme(const InputFrame& input) {
    const Theme theme = settings_.live.theme;
    // "System" follows the desktop while the program runs: the window brings its answer.
    const bool dark = theme_is_dark(theme, theme == Theme::System && input.system_prefers_dark);
    theme_.apply(theme, dark, input.pixels_per_point);
}

void App::take_hand_off() {
    for (const std::filesystem::path& entry : hand_off_->take_all()) {
        if (entry.native() == std::filesystem::path(focus_request_entry).native()) {
            env_.window->unminimize();
            env_.window->focus();
        } else {
            open_path(entry);
        }
    }
}

void App::open_dropped_files(const InputFrame& input) {
    for (const std::filesystem::path& file : input.dropped_files()) {
        if (!file.empty()) {
            open_path(file);
        }
    }
}

void App::draw_panels(const InputFrame& input) {
    draw_tab_strip(input.pixels_per_point);
    draw_menu_bar();
    if (tabs_.current_tab().changed_on_disk) {
        draw_reload_bar(input.pixels_per_point);
    }
    if (updates_.available) {
        draw_update_bar(input.pixels_per_point);
    }
    if (find_.open && !settings_page_) {
        draw_find_bar(input.pixels_per_point);
    }
    if (settings_.live.status_bar && !settings_page_) {
        draw_status_bar(input.pixels_per_point);
    }
    ui::draw_central_panel("central", [&] {
        if (settings_page_) {
            draw_settings_page();
            return;
        }
        if (const std::optional<Loader>& loader = tabs_.current_tab().loader) {
            ui::draw_loading_view(read_fraction(*loader));
        } else {
            draw_editor(input);
        }
    });
}

void App::show_dialog() {
    if (dialogs_.empty()) {
        return;
    }
    if (const std::optional<DialogAnswer> answer = draw_dialog(dialogs_.top(), tabs_, ui_font_)) {
        answer_dialog(*answer);
    }
    // Frames go on without input until the question's field has the keyboard, so that what
    // is typed next reaches it.
    const auto* go_to = dialogs_.empty() ? nullptr : std::get_if<GoToLineDialog>(&dialogs_.top());
    if (go_to && go_to->focus_pending) {
        env_.window->request_repaint();
    }
}

void App::show_notice() {
    notice_.expire(now());
    if (const auto& notice = notice_.current()) {
        ui_font_.need(notice->text);
        ui::draw_notice(notice->text);
        env_.window->request_repaint_after(notice_.time_to_end(now()));
    }
}

} // namespace tovrin::app
