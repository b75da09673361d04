#pragma once
// The interface between the window runner and the application it hosts.

#include "input/input_frame.h"

namespace tovrin::app {

class FrameClient {
public:
    virtual ~FrameClient() = default;
    // One frame: may consume keys, must call WindowPort::begin_widgets once, then draw.
    virtual void update(input::InputFrame& input) = 0;
    // Once, after the last frame, before the window goes away.
    virtual void on_exit() = 0;
    // Between frames, when the system is about to end the process: whether the exit hook
    // alone keeps every text (the session holds it, or nothing needs saving).
    virtual bool exit_keeps_every_text() = 0;
};

} // namespace tovrin::app
