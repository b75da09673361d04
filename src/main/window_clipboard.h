#pragma once
// The system clipboard of the window. On X11 the program serves and reads the selection
// itself, so that texts of any size go both ways; elsewhere (Windows, Wayland) SDL's
// clipboard has no size limit of its own.

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::runner {

class X11Clipboard;

class WindowClipboard {
public:
    explicit WindowClipboard(SDL_Window* window);
    ~WindowClipboard();
    WindowClipboard(const WindowClipboard&) = delete;
    WindowClipboard& operator=(const WindowClipboard&) = delete;

    void set_text(const std::string& text);
    // Empty when the clipboard holds no text; nothing when it offered text that did not come
    // through.
    std::optional<std::string> text();

private:
#if defined(SDL_VIDEO_DRIVER_X11)
    std::unique_ptr<X11Clipboard> x11_; // none when the window is not an X11 window
#endif
};

} // namespace tovrin::runner
