#include "main/system_settings_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tovrin::runner {

#ifdef _WIN32
namespace {

// Runs as SDL queues each event. The message's text lives only during this call, so the
// decision is made here, and every other window message is dropped before it wakes the loop.
int SDLCALL keep_theme_changes(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const auto& message = event->syswm.msg->msg.win;
    return message.msg == WM_SETTINGCHANGE && message.lParam != 0 &&
           lstrcmpW(reinterpret_cast<LPCWSTR>(message.lParam), L"ImmersiveColorSet") == 0;
}

} // namespace

void watch_system_settings() {
    SDL_SetEventFilter(keep_theme_changes, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}
#else
void watch_system_settings() {}
#endif

} // namespace tovrin::runner
