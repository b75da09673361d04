#pragma once
// What the App asks of the window it runs in. The window runner implements it for the real
// window; tests use a recording double.

#include <chrono>
#include <string>
#include <string_view>

namespace tovrin::app {

struct InputFrame;

class WindowPort {
public:
    virtual ~WindowPort() = default;

    virtual void set_title(std::string_view title) = 0;
    // Ask the window to close: the next frame sees a close request.
    virtual void close() = 0;
    // Refuse the close request of this frame.
    virtual void cancel_close() = 0;
    virtual void unminimize() = 0;
    virtual void focus() = 0;

    // Where the input method should show its candidate window, in window pixels.
    virtual void set_text_input_rect(float x, float y, float width, float height) = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;

    // Hands the key presses that nobody consumed and the rest of the frame's input to the
    // widgets and starts the widget frame. Called once per frame, after the shortcuts.
    virtual void begin_widgets(const InputFrame& input) = 0;

    // Both may be called from any thread.
    virtual void request_repaint() = 0;
    virtual void request_repaint_after(std::chrono::milliseconds delay) = 0;
};

} // namespace tovrin::app
