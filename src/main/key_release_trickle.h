#pragma once
// ImGui 1.86 keeps only whether each key is down: a press and its release handed over in one
// frame leave the key up, and the widgets never see the press (Enter in a dialog's field, typed
// quickly or on a busy machine, did nothing). The release of a key pressed in the same frame
// is therefore held back and handed over at the start of the next frame, and so is every
// release after it in that frame: a modifier let go after Ctrl+A must stay down until the
// widgets have seen the A.

#include <SDL.h>
#include <vector>

namespace tovrin::runner {

class KeyReleaseTrickle {
public:
    // The releases held back from the last frame, to be handed over before this frame's events.
    std::vector<SDL_Event> take_held();
    // Whether `event`, in this frame's order, is a release to hold back; a press is noted.
    bool hold_back(const SDL_Event& event);
    bool holding() const { return !held_.empty(); }

private:
    std::vector<SDL_Scancode> pressed_;
    std::vector<SDL_Event> held_;
};

} // namespace tovrin::runner
