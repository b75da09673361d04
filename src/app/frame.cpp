// The frame cycle: one call a step, each ordering constraint said once, above the steps it
// orders.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/commands/commands.h"
#include "app/window/title.h"
#include "persist/settings_state.h"

namespace tovrin::app {

void App::update(input::InputFrame& input) {
    // Theme and fonts first: everything drawn below uses them.
    apply_theme(input);
    apply_fonts();
    // What workers, the hand-off and the system brought comes in before input acts on the tabs.
    poll_loaders();
    poll_integration();
    poll_updates();
    poll_file_choice();
    take_hand_off();
    open_dropped_files(input);
    check_outside_changes(input);
    // Menu keys before shortcuts: a lone Alt, and an open menu's Escape and Enter, are the menu's.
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
    env_->window->begin_widgets(input);
    // Panels in layout order: each top and bottom panel takes its height off the rest.
    draw_panels(input);
    // The context menu, dialogs, a field's composition and the notice float over the panels.
    draw_context_menu();
    show_dialog();
    show_field_composition(input.pixels_per_point);
    show_notice();
    // Once every text is drawn: characters the interface font lacked ask for the next frame.
    ask_frame_for_ui_font();
    // Title, settings and session follow what this frame changed.
    title_->update(*env_->window, tabs_.current_tab());
    settings_->write_changes(env_->data_folder);
    save_session_when_due();
    // Close handling last: the close rules see the frame's final state of every tab.
    handle_close_request(input.close_requested());
}

} // namespace tovrin::app
