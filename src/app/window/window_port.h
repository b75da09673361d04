#pragma once
// What the App asks of the window it runs in. The window runner implements it for the real
// window; tests use a recording double.

#include "app/look/texture.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::input {
struct InputFrame;
}

namespace tovrin::app {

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
    // The system's handle of the window, for dialogs that belong to it: an HWND on Windows, an
    // X11 window id on X11; 0 where there is none.
    virtual std::uint64_t native_window() = 0;

    // Where the input method should show its candidate window, in points.
    virtual void set_text_input_rect(float x, float y, float width, float height) = 0;
    // Ask the input method to drop its composition (some commit it instead).
    virtual void reset_input_method() = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;
    // The clipboard's text now; empty when it holds none. Nothing when it offers text that
    // could not be read (the program holding it did not answer in time, or the text came back
    // empty or cut short).
    virtual std::optional<std::string> clipboard_text() = 0;

    // A texture of the given size, its pixels undefined until updated.
    virtual std::expected<Texture, std::string> create_texture(int width, int height,
                                                               TextureFormat format) = 0;
    // Replaces the pixels of rect: rows of rect.width pixels, top row first, no padding;
    // refused as check_texture_update says.
    virtual std::expected<void, std::string>
    update_texture(const Texture& texture, TextureRect rect,
                   std::span<const std::uint8_t> pixels) = 0;
    virtual void destroy_texture(const Texture& texture) = 0;

    // Hands the events that nobody consumed to the widgets and starts the widget frame.
    // Called once per frame, after the shortcuts.
    virtual void begin_widgets(const input::InputFrame& input) = 0;

    // Both may be called from any thread.
    virtual void request_repaint() = 0;
    virtual void request_repaint_after(std::chrono::milliseconds delay) = 0;
};

// What a worker or a dialog calls when its answer is ready: a frame to take it in.
inline std::function<void()> repaint_wake(WindowPort& window) {
    return [&window] { window.request_repaint(); };
}

} // namespace tovrin::app
