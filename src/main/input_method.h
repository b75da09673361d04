#pragma once
// An input method the window runner talks to itself, in place of SDL's. It sees each key event
// first and answers in SDL's own events (the composition, the commit, the keys it gives back),
// so that the translator and the widgets read them as they read SDL's.

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_SysWMmsg;

namespace tovrin::runner {

class InputMethod {
public:
    virtual ~InputMethod() = default;

    struct KeyAnswer {
        // The input method took the press: SDL's own reading of it (its key and text) is not
        // to be used.
        bool taken = false;
        // What it made of the key, before anything SDL reads of it.
        std::vector<SDL_Event> events;
    };
    // Hands the key event of a system event to the input method, with the key symbol it was
    // sent with where the keyboard map has changed since (a key code lent for a moment);
    // nothing for other events. Asked while the message is valid: as the event is added.
    virtual std::optional<KeyAnswer> offer_key(const SDL_SysWMmsg& message,
                                               std::optional<std::uint32_t> sent_keysym) = 0;
    // What it said on its own since it was last asked (a commit after a reset, a candidate
    // picked with the pointer), without waiting.
    virtual std::vector<SDL_Event> take_events() = 0;
    virtual void set_focus(bool focused) = 0;
    // Drops the composition; engines that commit it instead say so in take_events.
    virtual void reset() = 0;
    // Where its candidate window goes, in the window's pixels.
    virtual void set_cursor_rect(const SDL_Rect& rect) = 0;
};

} // namespace tovrin::runner
