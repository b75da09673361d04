#include "app/app.h"
#include "app/title.h"

#include <algorithm>

namespace tovrin::app {

void App::handle_close_request(const InputFrame& input) {
    if (!input.close_requested() || window_state_.close_allowed) {
        return;
    }
    // With the session on, unsaved text survives in the session: nothing to ask.
    if (settings_.live.restore_session) {
        return;
    }
    const auto& tabs = tabs_.tabs();
    if (std::none_of(tabs.begin(), tabs.end(), needs_saving)) {
        return;
    }
    env_.window->cancel_close();
    if (dialogs_.empty()) {
        run_close_sequence();
    }
}

void App::run_close_sequence() {
    const auto& tabs = tabs_.tabs();
    const auto next = std::find_if(tabs.begin(), tabs.end(), needs_saving);
    if (next == tabs.end()) {
        window_state_.close_allowed = true;
        window_state_.close_wanted = true;
        return;
    }
    tabs_.set_current(static_cast<std::size_t>(next - tabs.begin()));
    push_dialog(UnsavedDialog{.tab_id = next->tab_id, .closing_window = true});
}

} // namespace tovrin::app
