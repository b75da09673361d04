#pragma once
// Windows asks every window before a log-off or shutdown (WM_QUERYENDSESSION) and then ends
// the process soon after WM_ENDSESSION, without the window's close. Held for the window's
// run: where the exit hook alone keeps every text, the answer is yes and the hook runs before
// the process goes; otherwise the answer is no, with the reason Windows shows, and the window
// gets a close request, so that the close asks about each unsaved tab as any close does.
// Nothing is done elsewhere.

#include "app/window/frame_client.h"

#include <SDL.h>

namespace tovrin::runner {

class EndSessionWatch {
public:
    EndSessionWatch(SDL_Window* window, app::FrameClient& client);
    ~EndSessionWatch();
    EndSessionWatch(const EndSessionWatch&) = delete;
    EndSessionWatch& operator=(const EndSessionWatch&) = delete;

    // Around the client's frame: a question that comes while a frame runs (a modal dialog
    // inside it pumps messages) is answered without calling into the client.
    void set_in_frame(bool in_frame);

private:
    bool installed_ = false;
};

} // namespace tovrin::runner
