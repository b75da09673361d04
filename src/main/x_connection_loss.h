#pragma once
// Losing the X server ends the process inside Xlib, which calls its I/O error handler first:
// the last moment to run the exit hook, so the session and the settings are written. Held for
// the window's run; does nothing when the window is not an X11 one.

#include "app/window/frame_client.h"

namespace tovrin::runner {

class ExitOnXConnectionLoss {
public:
    explicit ExitOnXConnectionLoss(app::FrameClient& client);
    ~ExitOnXConnectionLoss();
    ExitOnXConnectionLoss(const ExitOnXConnectionLoss&) = delete;
    ExitOnXConnectionLoss& operator=(const ExitOnXConnectionLoss&) = delete;

private:
    bool installed_ = false;
};

} // namespace tovrin::runner
