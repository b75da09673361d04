#include "main/end_session_watch.h"

#ifdef _WIN32
#include <SDL_syswm.h>
#include <windows.h>
#endif

namespace tovrin::runner {

#ifdef _WIN32
namespace {

// A window procedure takes no context of its own, and there is one main window.
struct Watched {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    app::FrameClient* client = nullptr;
    bool in_frame = false;
    bool agreed = false;
};
Watched watched;

void ask_for_close(HWND window) {
    ShutdownBlockReasonCreate(window, L"There are unsaved changes.");
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

LRESULT CALLBACK watch_end_session(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_QUERYENDSESSION) {
        watched.agreed = !watched.in_frame && watched.client->exit_keeps_every_text();
        if (!watched.agreed) {
            ask_for_close(window);
            return FALSE;
        }
        ShutdownBlockReasonDestroy(window);
        return TRUE;
    }
    if (message == WM_ENDSESSION) {
        if (wparam != 0 && watched.agreed) {
            // The process may be ended as soon as this returns.
            watched.client->on_exit();
            ExitProcess(0);
        }
        return 0;
    }
    return CallWindowProcW(watched.previous, window, message, wparam, lparam);
}

} // namespace

EndSessionWatch::EndSessionWatch(SDL_Window* window, app::FrameClient& client) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) {
        return;
    }
    watched = {.window = info.info.win.window, .client = &client};
    watched.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        watched.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watch_end_session)));
    installed_ = watched.previous != nullptr;
}

EndSessionWatch::~EndSessionWatch() {
    if (installed_) {
        SetWindowLongPtrW(watched.window, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(watched.previous));
        watched = {};
    }
}

void EndSessionWatch::set_in_frame(bool in_frame) {
    watched.in_frame = in_frame;
}
#else
EndSessionWatch::EndSessionWatch(SDL_Window*, app::FrameClient&) {}
EndSessionWatch::~EndSessionWatch() = default;
void EndSessionWatch::set_in_frame(bool) {}
#endif

} // namespace tovrin::runner
