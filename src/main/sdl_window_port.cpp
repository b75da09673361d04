/*
 * Carries out the App's window commands through SDL, the texture helpers, the clipboard and the
 * repaint schedule, and feeds each frame's events to Dear ImGui. Calls come in a fixed order:
 * start_frame stores a pointer to the caller's events, the App's update may use the commands,
 * begin_widgets passes on what was not withheld and opens the ImGui frame, and end_frame drops the
 * pointer. The events are borrowed, so they must stay alive from start_frame to end_frame.
 */
#include "main/sdl_window_port.h"

#include "main/display_scale.h"
#include "main/gl_textures.h"
#include "main/imgui_session.h"

#include <SDL_syswm.h>
#include <backends/imgui_impl_sdl.h>
#include <string>

namespace tovrin::runner {

SdlWindowPort::SdlWindowPort(SDL_Window* window, std::optional<Uint32> wake_event,
                             InputMethod* input_method)
    : window_(window), input_method_(input_method), repaints_([wake_event] {
          // With a wake event, the schedule's callback queues an SDL event of that type, which
          // ends a blocked SDL_WaitEvent. Without one the callback does nothing.
          if (wake_event) {
              SDL_Event event{};
              event.type = *wake_event;
              SDL_PushEvent(&event);
          }
      }) {}

void SdlWindowPort::start_frame(FrameEvents& events) {
    events_ = &events;
    close_.begin_frame(events.input);
    widgets_started_ = false;
}

void SdlWindowPort::set_title(std::string_view title) {
    // SDL needs a zero-terminated text, which a string_view does not promise, hence the copy.
    SDL_SetWindowTitle(window_, std::string(title).c_str());
}

void SdlWindowPort::close() {
    close_.ask();
    // ask() does not end the window; the loop decides that from close_state(). The repaint keeps
    // the request from waiting for the next input.
    repaints_.request_now();
}

void SdlWindowPort::cancel_close() {
    close_.refuse();
}

void SdlWindowPort::unminimize() {
    // The check matters because restoring a maximized window would shrink it to its normal size.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) {
        SDL_RestoreWindow(window_);
    }
}

void SdlWindowPort::focus() {
    SDL_RaiseWindow(window_);
}

std::uint64_t SdlWindowPort::native_window() {
    SDL_SysWMinfo info;
    // SDL reads the version before it fills the struct, and the query fails if it is not set.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info)) {
        return 0;
    }
    switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_WINDOWS)
    case SDL_SYSWM_WINDOWS:
        return reinterpret_cast<std::uintptr_t>(info.info.win.window);
#endif
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11:
        return static_cast<std::uint64_t>(info.info.x11.window);
#endif
    default:
        return 0;
    }
}

void SdlWindowPort::set_text_input_rect(float x, float y, float width, float height) {
    // The scale is that of the display the window is on now. At 1.5, x = 101 gives 151.5, which
    // the cast cuts to 151.
    const float scale = display_scale(SDL_GetWindowDisplayIndex(window_));
    SDL_Rect rect{static_cast<int>(x * scale), static_cast<int>(y * scale),
                  static_cast<int>(width * scale), static_cast<int>(height * scale)};
    SDL_SetTextInputRect(&rect);
    if (input_method_) {
        input_method_->set_cursor_rect(rect);
    }
}

// SDL_ClearComposition does nothing on X11; stopping text input resets the input method (an
// ibus Reset there, a cancelled composition on Windows), and it starts again at once.
void SdlWindowPort::reset_input_method() {
    SDL_StopTextInput();
    SDL_StartTextInput();
    if (input_method_) {
        input_method_->reset();
    }
}

void SdlWindowPort::set_clipboard_text(const std::string& text) {
    clipboard_.set_text(text);
}

std::optional<std::string> SdlWindowPort::clipboard_text() {
    return clipboard_.text();
}

std::expected<app::Texture, std::string> SdlWindowPort::create_texture(int width, int height,
                                                                       app::TextureFormat format) {
    return create_gl_texture(width, height, format);
}

std::expected<void, std::string>
SdlWindowPort::update_texture(const app::Texture& texture, app::TextureRect rect,
                              std::span<const std::uint8_t> pixels) {
    return update_gl_texture(texture, rect, pixels);
}

void SdlWindowPort::destroy_texture(const app::Texture& texture) {
    destroy_gl_texture(texture);
}

namespace {

// The backend reads the modifiers from SDL's state when it is handed a key, which by then may
// be that of a later event: Ctrl let go right after Ctrl+A made the field see a plain A. The
// modifiers the key event itself carried are the ones that held for it.
void hand_to_widgets(const SDL_Event& event) {
    // The backend must go first: it sets the modifier flags too, and the assignments below have to
    // overwrite its values.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        ImGuiIO& io = ImGui::GetIO();
        const Uint16 mod = event.key.keysym.mod;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        io.KeySuper = (mod & KMOD_GUI) != 0;
    }
}

} // namespace

void SdlWindowPort::begin_widgets(const input::InputFrame& input) {
    // The frame loop calls this after the App's update, even if the App has already done so. The
    // first call in a frame does the work; a second would deliver the events twice.
    if (widgets_started_ || !events_) {
        return;
    }
    // Releases held back earlier go in before this frame's events, so keys are seen in the order
    // they were used.
    for (const SDL_Event& release : key_releases_.take_held()) {
        hand_to_widgets(release);
    }
    const std::vector<bool> withheld = events_->withheld_events(input);
    for (std::size_t i = 0; i < events_->events.size(); ++i) {
        // withheld runs parallel to the events by index. The && keeps a withheld event from
        // reaching hold_back, so it cannot turn up in a later frame.
        if (!withheld[i] && !key_releases_.hold_back(events_->events[i])) {
            hand_to_widgets(events_->events[i]);
        }
    }
    // A held release needs another frame to be delivered; without this the widgets could see the
    // key as down until the next input.
    if (key_releases_.holding()) {
        repaints_.request_now();
    }
    const input::PointerState& pointer = input.pointer;
    const float scale = input.pixels_per_point;
    ImGuiSession::new_frame(pointer.inside ? std::optional(ImVec2(pointer.position.x * scale,
                                                                  pointer.position.y * scale))
                                           : std::nullopt);
    widgets_started_ = true;
}

void SdlWindowPort::request_repaint() {
    repaints_.request_now();
}

void SdlWindowPort::request_repaint_after(std::chrono::milliseconds delay) {
    repaints_.request_after(delay);
}

} // namespace tovrin::runner
