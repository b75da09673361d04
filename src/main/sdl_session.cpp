#include "main/sdl_session.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <string_view>

#ifndef _WIN32
#include <signal.h>
#endif

namespace tovrin::runner {
namespace {

// Drivers SDL falls back to when no display answers. They run the program without any
// window on screen, so they are used only when asked for by name.
constexpr std::array<std::string_view, 3> windowless_drivers = {"offscreen", "dummy", "evdev"};

bool is_windowless(std::string_view driver) {
    return std::ranges::find(windowless_drivers, driver) != windowless_drivers.end();
}

void set_hints(const WindowOptions& options) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.app_id.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.app_id.c_str(), 0);
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Compositions longer than an event's 32 bytes arrive whole instead of cut off.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
}

bool driver_asked_for() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked != nullptr && *asked != '\0';
}

// Tries the drivers that show windows in SDL's own order of preference.
std::expected<void, std::string> start_windowing_driver() {
    std::string failures;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (is_windowless(driver)) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) {
            return {};
        }
        failures += failures.empty() ? "" : "; ";
        failures += SDL_GetError();
    }
    return std::unexpected("No display could be opened (" + failures + ")");
}

std::expected<void, std::string> start_video() {
    if (driver_asked_for()) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return std::unexpected(std::string(SDL_GetError()));
        }
        return {};
    }
    return start_windowing_driver();
}

// SDL turns SIGTERM into a quit request, which the window handles as a close: the session is
// written, or the window asks about what it cannot keep. A hang-up (the terminal that started
// the program went away) is handled the same way instead of ending the process at once.
void hang_up_as_quit() {
#ifndef _WIN32
    struct sigaction hang_up {};
    if (::sigaction(SIGHUP, nullptr, &hang_up) != 0 || hang_up.sa_handler == SIG_IGN) {
        return; // started under nohup: the hang-up is meant to pass unnoticed
    }
    hang_up.sa_handler = [](int) { ::raise(SIGTERM); };
    ::sigemptyset(&hang_up.sa_mask);
    hang_up.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &hang_up, nullptr);
#endif
}

} // namespace

std::expected<SdlSession, std::string> SdlSession::start(const WindowOptions& options) {
    set_hints(options);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        return std::unexpected(std::string(SDL_GetError()));
    }
    SdlSession session;
    if (auto video = start_video(); !video) {
        return std::unexpected(video.error());
    }
    hang_up_as_quit();
    return session;
}

SdlSession::SdlSession(SdlSession&& other) noexcept : running_(other.running_) {
    other.running_ = false;
}

SdlSession::~SdlSession() {
    if (running_) {
        SDL_Quit();
    }
}

} // namespace tovrin::runner
