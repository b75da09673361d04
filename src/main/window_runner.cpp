#include "main/window_runner.h"

#include "main/altgr_text_watch.h"
#include "main/display_scale.h"
#include "main/end_session_watch.h"
#include "main/gl_window.h"
#include "main/ibus_window.h"
#include "main/imgui_session.h"
#include "main/lent_key_watch.h"
#include "main/sdl_session.h"
#include "main/sdl_window_port.h"
#include "main/system_settings_watch.h"
#include "main/x11_errors.h"
#include "main/x_connection_loss.h"
#include "platform/platform.h"

#include <algorithm>

namespace tovrin::runner {
namespace {

bool system_prefers_dark() {
    return platform::system_prefers_dark().value_or(false);
}

// How long the loop sleeps at most when nothing can wake it: other threads' repaint requests
// and what the input method says on its own are seen no later than this.
constexpr std::chrono::milliseconds unwoken_wait{50};

// Blocks until an event arrives or the schedule's moment has come, then takes every queued
// event into the frame.
FrameEvents wait_for_frame(SDL_Window* window, const RepaintSchedule& repaints, bool follow_up,
                           bool can_be_woken, SdlInputTranslator& translator) {
    FrameEvents frame = translator.start_frame(display_scale(SDL_GetWindowDisplayIndex(window)));
    SDL_Event event;
    // The input method may have answered the last frame's reset while the window drew.
    if (!translator.add_input_method_events(frame) && !follow_up) {
        auto wait = repaints.time_to_wait(RepaintSchedule::Clock::now());
        if (!can_be_woken) {
            wait = std::min(wait.value_or(unwoken_wait), unwoken_wait);
        }
        const bool got = wait ? SDL_WaitEventTimeout(&event, static_cast<int>(wait->count())) != 0
                              : SDL_WaitEvent(&event) != 0;
        if (got) {
            translator.add(frame, event);
        }
    }
    while (SDL_PollEvent(&event)) {
        translator.add(frame, event);
    }
    translator.add_input_method_events(frame);
    translator.hold_keys_behind_composition(frame, SDL_GetTicks());
    frame.input.focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return frame;
}

// Frames until a close request is let through.
void run_frames(SDL_Window* window, SdlWindowPort& port, app::FrameClient& client,
                EndSessionWatch& end_session, InputMethod* input_method, bool can_be_woken) {
    SdlInputTranslator translator(static_cast<Uint16>(SDL_GetModState()), watch_lent_keys(window),
                                  system_altgr_form, input_method);
    const AltGrTextWatch altgr_text(window);
    bool prefers_dark = system_prefers_dark();
    int frames_owed = 1; // the first frame runs at once
    for (;;) {
        FrameEvents frame =
            wait_for_frame(window, port.repaints(), frames_owed > 0, can_be_woken, translator);
        port.repaints().frame_started(RepaintSchedule::Clock::now());
        if (frame.system_settings_changed) {
            prefers_dark = system_prefers_dark();
        }
        frame.input.system_prefers_dark = prefers_dark;

        port.start_frame(frame);
        end_session.set_in_frame(true);
        client.update(frame.input);
        end_session.set_in_frame(false);
        port.begin_widgets(frame.input);
        ImGuiSession::present(window);
        port.end_frame();
        translator.carry_over(frame);

        if (port.close_state().ends_window()) {
            return;
        }
        // Widgets settle hover and click state one frame after the input that changed it. A
        // click within one frame lands only in that next frame, and what the App did about it
        // shows in the one after. A refused close request, the App's own included, is input
        // too: the question it raised shows in the next frame.
        if (frame.had_input || frame.input.close_requested()) {
            frames_owed = frame.click_within_frame ? 2 : 1;
        } else {
            frames_owed = std::max(frames_owed - 1, 0);
        }
        if (ImGuiSession::measured_new_windows() || translator.carrying()) {
            frames_owed = std::max(frames_owed, 1);
        }
    }
}

} // namespace

std::expected<void, std::string> run_window(const WindowOptions& options,
                                            const AppCreator& create_app) {
    // SDL's own ibus client ignores the keys an engine forwards back; with a daemon there, the
    // window has a context of its own instead.
    PendingIbus ibus = PendingIbus::open();
    auto sdl = [&] {
        const SdlInputMethodOff sdl_input_method_off(static_cast<bool>(ibus));
        return SdlSession::start(options);
    }();
    if (!sdl) {
        return std::unexpected(sdl.error());
    }
    // SDL hands out a limited number of event types; with none left, the loop looks for what
    // other threads did at short intervals instead of being woken.
    const Uint32 registered = SDL_RegisterEvents(1);
    const std::optional<Uint32> wake_event =
        registered != static_cast<Uint32>(-1) ? std::optional(registered) : std::nullopt;
    auto gl = GlWindow::open(options);
    if (!gl) {
        return std::unexpected(gl.error());
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    watch_system_settings();
    SDL_StartTextInput();
    auto imgui = ImGuiSession::start(*gl);
    if (!imgui) {
        return std::unexpected(imgui.error());
    }

    survive_x_errors(gl->window());
    const std::unique_ptr<InputMethod> input_method =
        std::move(ibus).start(gl->window(), wake_event);
    SdlWindowPort port(gl->window(), wake_event, input_method.get());
    auto client = create_app(port);
    if (!client) {
        return std::unexpected(client.error());
    }
    {
        const ExitOnXConnectionLoss exit_on_loss(**client);
        EndSessionWatch end_session(gl->window(), **client);
        run_frames(gl->window(), port, **client, end_session, input_method.get(),
                   wake_event.has_value());
    }
    (*client)->on_exit();
    return {};
}

} // namespace tovrin::runner
