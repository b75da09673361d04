#pragma once
// Whether the close request a frame carries ends the window. A request comes from the window
// system or from the App's own WindowPort::close, which the next frame carries; the App
// refuses it during that frame with WindowPort::cancel_close. The real window and the tests'
// window both hold one and drive it the same way: begin_frame before the App's update, and
// ends_window after it. Nothing else resets it, so a refusal holds until the frame is over.

#include "input/input_frame.h"

#include <utility>

namespace tovrin::app {

class WindowClose {
public:
    // WindowPort::close: the next frame carries a close request.
    void ask() { asked_ = true; }
    // WindowPort::cancel_close: this frame's request does not end the window.
    void refuse() { refused_ = true; }

    // Starts a frame: adds the request the App asked for, unless the window system's is
    // already there, and forgets the last frame's refusal.
    void begin_frame(input::InputFrame& input) {
        if (std::exchange(asked_, false) && !input.close_requested()) {
            input.events.push_back({input::CloseRequest{}});
        }
        requested_ = input.close_requested();
        refused_ = false;
    }
    // After the App's update: whether the frame's request ends the window.
    bool ends_window() const { return requested_ && !refused_; }

private:
    bool asked_ = false;
    bool requested_ = false;
    bool refused_ = false;
};

} // namespace tovrin::app
