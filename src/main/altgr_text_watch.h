#pragma once
// On Windows, watches the window's key presses for AltGr characters that Ctrl turned into
// control codes (see altgr_text.h) and sends each as the press's text, right after SDL's key
// event for it, so the press types its character and runs no chord. Held for the window's run;
// nothing is done elsewhere.

#include <SDL.h>
#include <memory>

namespace tovrin::runner {

struct WatchedKeys;

class AltGrTextWatch {
public:
    explicit AltGrTextWatch(SDL_Window* window);
    ~AltGrTextWatch();
    AltGrTextWatch(const AltGrTextWatch&) = delete;
    AltGrTextWatch& operator=(const AltGrTextWatch&) = delete;

private:
    std::unique_ptr<WatchedKeys> watched_;
};

} // namespace tovrin::runner
