#include "main/x_connection_loss.h"

#include <SDL.h>
#include <string_view>

#ifndef _WIN32
#include <X11/Xlib.h>
#include <chrono>
#include <thread>
#include <utility>
#endif

namespace tovrin::runner {

#ifndef _WIN32
namespace {

// Xlib's handler is one per process and takes no context of its own.
app::FrameClient* client_at_loss = nullptr;
std::thread::id window_thread;
XIOErrorHandler previous_handler = nullptr;

// Xlib ends the process when this returns; the previous handler says why first. The runner's
// own connections (the clipboard's, the key watch's) live on threads of their own and may
// notice the loss first: such a thread stops here for good, so that the process ends only
// from the window's thread, once the exit hook has run there.
int write_before_exit(Display* display) {
    if (std::this_thread::get_id() != window_thread) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    if (app::FrameClient* client = std::exchange(client_at_loss, nullptr)) {
        client->on_exit();
    }
    return previous_handler ? previous_handler(display) : 0;
}

} // namespace

ExitOnXConnectionLoss::ExitOnXConnectionLoss(app::FrameClient& client) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11") {
        return;
    }
    client_at_loss = &client;
    window_thread = std::this_thread::get_id();
    previous_handler = XSetIOErrorHandler(write_before_exit);
    installed_ = true;
}

ExitOnXConnectionLoss::~ExitOnXConnectionLoss() {
    if (installed_) {
        XSetIOErrorHandler(previous_handler);
        client_at_loss = nullptr;
    }
}
#else
ExitOnXConnectionLoss::ExitOnXConnectionLoss(app::FrameClient&) {}
ExitOnXConnectionLoss::~ExitOnXConnectionLoss() = default;
#endif

} // namespace tovrin::runner
