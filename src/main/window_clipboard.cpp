/*
 * Sets and reads the clipboard text over one of two routes, chosen once in the constructor. When
 * the window is an X11 window and the separate connection opens, x11_ takes the calls; otherwise
 * SDL's functions do. A read also falls back to SDL when SDL's own window holds the selection.
 */
#include "main/window_clipboard.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include "main/x11_clipboard.h"
#endif

namespace tovrin::runner {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// How long a paste waits for the program holding the clipboard to send the next piece.
constexpr auto read_patience = std::chrono::seconds(3);

std::unique_ptr<X11Clipboard> connect_x11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A build with X11 support can still run on another video driver, and then the x11 part of
    // info holds nothing usable.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    // Uses the display name of SDL's connection, so that the new one reaches the same server.
    return X11Clipboard::connect(DisplayString(info.info.x11.display), info.info.x11.window);
}
#endif

std::optional<std::string> sdl_clipboard_text() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    // SDL answers a failed read with an empty text.
    if (result.empty() && SDL_HasClipboardText()) {
        return std::nullopt;
    }
    return result;
}

} // namespace

#if defined(SDL_VIDEO_DRIVER_X11)
WindowClipboard::WindowClipboard(SDL_Window* window) : x11_(connect_x11(window)) {}
#else
WindowClipboard::WindowClipboard(SDL_Window*) {}
#endif

WindowClipboard::~WindowClipboard() = default;

void WindowClipboard::set_text(const std::string& text) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (x11_) {
        x11_->set_text(text);
        return;
    }
#endif
    SDL_SetClipboardText(text.c_str());
}

std::optional<std::string> WindowClipboard::text() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (x11_) {
        X11Clipboard::ReadOutcome outcome = x11_->text(read_patience);
        switch (outcome.status) {
        case X11Clipboard::Read::Done:
            return std::move(outcome.text);
        case X11Clipboard::Read::Failed:
            return std::nullopt;
        case X11Clipboard::Read::HeldBySdlWindow:
            // Leaves only the switch, so the read goes on to SDL below.
            break;
        }
    }
#endif
    return sdl_clipboard_text();
}

} // namespace tovrin::runner
