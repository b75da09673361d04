#pragma once
// The window's input method over an ibus input context: X key events go to the engine as ibus
// takes them, and what the engine says back becomes SDL's events.

#include "main/ibus_bus.h"
#include "main/input_method.h"

#include <functional>
#include <memory>

namespace tovrin::runner {

// A key event of X's as the input method needs it.
struct XKeyRead {
    bool press = true;
    std::uint32_t keycode = 0;
    std::uint32_t state = 0;
    std::uint32_t keysym = 0;
};

// What the input method reads of the window and its keyboard.
struct XKeyboard {
    std::function<std::optional<XKeyRead>(const SDL_SysWMmsg&)> read_key;
    BaseKeysym base_keysym;
    ScancodeOf scancode_of;
    std::function<Uint16()> held_modifiers;
    // The window's inner top-left corner on the screen, in pixels.
    std::function<SDL_Point()> window_origin;
};

class IbusInput final : public InputMethod {
public:
    IbusInput(std::unique_ptr<IbusBus> bus, XKeyboard keyboard);

    std::optional<KeyAnswer> offer_key(const SDL_SysWMmsg& message,
                                       std::optional<std::uint32_t> sent_keysym) override;
    std::vector<SDL_Event> take_events() override;
    void set_focus(bool focused) override;
    void reset() override;
    void set_cursor_rect(const SDL_Rect& rect) override;

private:
    std::vector<SDL_Event> events_of(const std::vector<IbusSignal>& signals) const;

    std::unique_ptr<IbusBus> bus_;
    XKeyboard keyboard_;
    std::optional<SDL_Rect> cursor_on_screen_;
};

} // namespace tovrin::runner
