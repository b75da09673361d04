#include "app/window/close_state.h"

#include "app/dialogs/dialogs.h"
#include "app/files/needs_saving.h"
#include "app/session/session_snapshot.h"
#include "app/window/window_port.h"
#include "doc/tab_list.h"

#include <algorithm>
#include <utility>

namespace tovrin::app {

bool CloseState::asks_about(const doc::Tab& tab) const {
    return needs_saving(tab) && !(session_keeps_texts_ && session_can_keep(tab));
}

// Unsaved text survives in the session only once it has been written there, and only for
// texts short enough for it; the close asks about every other tab that needs saving.
bool CloseState::keeps_every_text(const doc::TabList& tabs, bool session_written) {
    session_keeps_texts_ = session_written;
    return std::ranges::none_of(tabs.tabs(),
                                [this](const doc::Tab& tab) { return asks_about(tab); });
}

bool CloseState::run_frame_step(bool close_requested, doc::TabList& tabs, DialogStack& dialogs,
                                WindowPort& window, const std::function<bool()>& keeps_every_text) {
    if (std::exchange(wanted_, false)) {
        window.close();
    }
    if (!close_requested) {
        return false;
    }
    if (allowed_ || keeps_every_text()) {
        return true;
    }
    window.cancel_close();
    if (dialogs.empty()) {
        run_sequence(tabs, dialogs);
    }
    return false;
}

void CloseState::run_sequence(doc::TabList& tabs, DialogStack& dialogs) {
    const auto& all = tabs.tabs();
    const auto next =
        std::ranges::find_if(all, [this](const doc::Tab& tab) { return asks_about(tab); });
    if (next == all.end()) {
        allowed_ = true;
        wanted_ = true;
        return;
    }
    tabs.set_current(static_cast<std::size_t>(next - all.begin()));
    dialogs.push(UnsavedDialog{.tab_id = next->tab_id, .closing_window = true});
}

} // namespace tovrin::app
