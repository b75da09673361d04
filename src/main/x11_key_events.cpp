#include "main/x11_key_events.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace tovrin::runner {
namespace {

// Runs as SDL queues each event; only while this call runs is a system event's message there
// to be looked at.
int SDLCALL keep_key_events(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg& message = *event->syswm.msg;
    return message.subsystem == SDL_SYSWM_X11 &&
           (message.msg.x11.event.type == KeyPress || message.msg.x11.event.type == KeyRelease);
}

} // namespace

void pass_x_key_events() {
    SDL_SetEventFilter(keep_key_events, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

} // namespace tovrin::runner
