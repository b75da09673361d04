// The App's session writes: armed by changes, done off the frame when due, and at once on the
// way out.

#include "app/app.h"

namespace tovrin::app {

void App::arm_session_save() {
    session_.arm(now());
}

void App::save_session_when_due() {
    session_.arm_on_text_change(tabs_, now());
    session_.run_frame_step(tabs_, settings_.live.restore_session, now(), *env_.window);
}

bool App::write_session() {
    return session_.write_now(tabs_, settings_.live.restore_session);
}

} // namespace tovrin::app
