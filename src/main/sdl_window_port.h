#pragma once
// The App's view of the native window: window commands, the clipboard, textures, the
// repaint schedule, and the moment the frame's unconsumed input goes to the widgets.

#include "app/window/window_close.h"
#include "app/window/window_port.h"
#include "main/input_method.h"
#include "main/key_release_trickle.h"
#include "main/repaint_schedule.h"
#include "main/sdl_input.h"
#include "main/window_clipboard.h"

#include <SDL.h>

namespace tovrin::runner {

class SdlWindowPort final : public app::WindowPort {
public:
    // The input method, when the runner has one of its own, is told where the caret is and
    // to drop its composition, beside SDL's. Without a wake event, a repaint another thread
    // asks for waits for the frame loop's next look at the schedule.
    SdlWindowPort(SDL_Window* window, std::optional<Uint32> wake_event,
                  InputMethod* input_method = nullptr);

    RepaintSchedule& repaints() { return repaints_; }
    // The frame whose events begin_widgets hands on, from before the App's update until
    // end_frame; it also carries the close request the App asked for.
    void start_frame(FrameEvents& events);
    void end_frame() { events_ = nullptr; }
    // Read after the App's update: whether the frame's close request ends the window.
    const app::WindowClose& close_state() const { return close_; }

    void set_title(std::string_view title) override;
    void close() override;
    void cancel_close() override;
    void unminimize() override;
    void focus() override;
    std::uint64_t native_window() override;
    void set_text_input_rect(float x, float y, float width, float height) override;
    void reset_input_method() override;
    void set_clipboard_text(const std::string& text) override;
    std::optional<std::string> clipboard_text() override;
    std::expected<app::Texture, std::string> create_texture(int width, int height,
                                                            app::TextureFormat format) override;
    std::expected<void, std::string> update_texture(const app::Texture& texture,
                                                    app::TextureRect rect,
                                                    std::span<const std::uint8_t> pixels) override;
    void destroy_texture(const app::Texture& texture) override;
    void begin_widgets(const input::InputFrame& input) override;
    void request_repaint() override;
    void request_repaint_after(std::chrono::milliseconds delay) override;

private:
    SDL_Window* window_;
    InputMethod* input_method_;
    RepaintSchedule repaints_;
    const FrameEvents* events_ = nullptr;
    app::WindowClose close_;
    bool widgets_started_ = false;
    KeyReleaseTrickle key_releases_;
    WindowClipboard clipboard_{window_};
};

} // namespace tovrin::runner
