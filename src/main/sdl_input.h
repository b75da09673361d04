#pragma once
// Collects one frame's SDL events and their translation into an InputFrame.

#include "app/input_frame.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace tovrin {

struct FrameEvents {
    std::vector<SDL_Event> events;
    app::InputFrame input;
    // For each entry of input.keys, the index of its SDL_KEYDOWN in events.
    std::vector<std::size_t> key_event;
    // Whether anything came from the user (as opposed to a wake-up).
    bool had_input = false;

    void add(const SDL_Event& event);
    // Whether an event must be withheld from the widgets because its key press was consumed
    // (the text a consumed press produced goes with it).
    std::vector<bool> withheld_events() const;
};

} // namespace tovrin
