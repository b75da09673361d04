#include "app/close_rules.h"

#include "app/app.h"

#include <algorithm>

namespace tovrin::app {

void CloseState::allow_and_request() {
    allowed_ = true;
    wanted_ = true;
}

bool CloseState::take_request() {
    return std::exchange(wanted_, false);
}

void App::send_wanted_close() {
    if (close_.take_request()) {
        env_.window->close();
    }
}

void App::handle_close_request(bool close_requested) {
    const bool passes = close_requested && close_passes();
    follow_restart(close_requested, passes);
}

bool App::exit_keeps_every_text() {
    // Unsaved text survives in the session only once it has been written there, and only
    // for texts short enough for it; the close asks about every other tab that needs saving.
    close_.set_session_keeps_texts(settings_.live.restore_session && write_session());
    return std::ranges::none_of(tabs_.tabs(),
                                [this](const Tab& tab) { return asked_at_close(tab); });
}

bool App::close_passes() {
    if (close_.allowed() || exit_keeps_every_text()) {
        return true;
    }
    env_.window->cancel_close();
    if (dialogs_.empty()) {
        run_close_sequence();
    }
    return false;
}

void App::run_close_sequence() {
    const auto& tabs = tabs_.tabs();
    const auto next =
        std::ranges::find_if(tabs, [this](const Tab& tab) { return asked_at_close(tab); });
    if (next == tabs.end()) {
        close_.allow_and_request();
        return;
    }
    tabs_.set_current(static_cast<std::size_t>(next - tabs.begin()));
    push_dialog(UnsavedDialog{.tab_id = next->tab_id, .closing_window = true});
}

} // namespace tovrin::app
