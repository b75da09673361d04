#include "main/x11_errors.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <array>
#include <cstdio>
#endif

namespace tovrin::runner {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

int report_and_go_on(Display* display, XErrorEvent* error) {
    std::array<char, 160> text{};
    XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
    std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text.data(),
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

} // namespace

void survive_x_errors(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XSetErrorHandler(report_and_go_on);
    }
}

#else

void survive_x_errors(SDL_Window*) {}

#endif

} // namespace tovrin::runner
