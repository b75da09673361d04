#include "main/key_release_trickle.h"

#include <algorithm>
#include <utility>

namespace tovrin::runner {

std::vector<SDL_Event> KeyReleaseTrickle::take_held() {
    pressed_.clear();
    return std::exchange(held_, {});
}

bool KeyReleaseTrickle::hold_back(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        pressed_.push_back(event.key.keysym.scancode);
        return false;
    }
    if (event.type == SDL_KEYUP &&
        (holding() || std::ranges::find(pressed_, event.key.keysym.scancode) != pressed_.end())) {
        held_.push_back(event);
        return true;
    }
    return false;
}

} // namespace tovrin::runner
