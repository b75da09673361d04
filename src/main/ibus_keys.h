#pragma once
// The words of ibus's input context (its key events and what its engine says back) and their
// translation from X's key events and into SDL's own events, so that the translator and the
// widgets read what the input method made exactly as they read what SDL makes.

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tovrin::runner {

// A key event as ibus takes and gives it: an X key symbol, the key's code as ibus counts them
// (X's minus 8) and X's modifier state with ibus's release bit.
struct IbusKey {
    std::uint32_t keysym = 0;
    std::uint32_t keycode = 0;
    std::uint32_t state = 0;
    friend bool operator==(const IbusKey&, const IbusKey&) = default;
};

namespace ibus_state {
inline constexpr std::uint32_t shift = 1u << 0;
inline constexpr std::uint32_t lock = 1u << 1;
inline constexpr std::uint32_t control = 1u << 2;
inline constexpr std::uint32_t mod1 = 1u << 3; // Alt
inline constexpr std::uint32_t mod2 = 1u << 4; // Num Lock
inline constexpr std::uint32_t mod4 = 1u << 6; // Super
inline constexpr std::uint32_t mod5 = 1u << 7; // Level3 (AltGr)
inline constexpr std::uint32_t release = 1u << 30;
} // namespace ibus_state

// Text the engine committed.
struct IbusCommit {
    std::string text;
};
// The text being composed, with the caret and the highlighted stretch (both in characters;
// no stretch: selection_length -1, as SDL reports it).
struct IbusPreedit {
    std::string text;
    int cursor = 0;
    int selection_length = -1;
};
struct IbusHidePreedit {};
// A key the engine gives back to be acted on as typed.
struct IbusForwardedKey {
    IbusKey key;
};
using IbusSignal = std::variant<IbusCommit, IbusPreedit, IbusHidePreedit, IbusForwardedKey>;

// An X key press or release as ibus takes it.
IbusKey ibus_key_from_x(bool press, std::uint32_t x_keycode, std::uint32_t x_state,
                        std::uint32_t keysym);

// SDL's key for an X key symbol: the one SDL's own X11 reading gives for that key's unshifted
// symbol.
SDL_Keycode sdl_keycode_from_keysym(std::uint32_t keysym);

// The key symbol an X key code has without modifiers, in the keyboard map of now.
using BaseKeysym = std::function<std::uint32_t(std::uint32_t x_keycode)>;
// SDL's scan code for one of its keys, in the keyboard map of now.
using ScancodeOf = std::function<SDL_Scancode(SDL_Keycode)>;

// The SDL events one signal stands for. A forwarded press is a key press with its text, if it
// types one, as SDL would have read it: its modifiers from the key's own state (the side each
// was pressed on from held, else the left one). A forwarded release carries nothing: SDL's own
// release of the key still comes. Text SDL owns (a long composition's) is allocated here.
std::vector<SDL_Event> sdl_events_of(const IbusSignal& signal, Uint16 held,
                                     const BaseKeysym& base_keysym, const ScancodeOf& scancode_of);

} // namespace tovrin::runner
