/*
 * Passes X key events on to the ibus bus and turns the signals it hands back into SDL events.
 * offer_key and take_events both fetch signals from the bus and convert them through events_of, so
 * a signal comes out of whichever is called first. The last caret rectangle sent is kept in screen
 * coordinates, to skip repeats and to send it again on focus.
 */
#include "main/ibus_input.h"

#include <utility>

namespace tovrin::runner {

IbusInput::IbusInput(std::unique_ptr<IbusBus> bus, XKeyboard keyboard)
    : bus_(std::move(bus)), keyboard_(std::move(keyboard)) {}

std::vector<SDL_Event> IbusInput::events_of(const std::vector<IbusSignal>& signals) const {
    std::vector<SDL_Event> events;
    const Uint16 held = keyboard_.held_modifiers();
    for (const IbusSignal& signal : signals) {
        for (const SDL_Event& event :
             sdl_events_of(signal, held, keyboard_.base_keysym, keyboard_.scancode_of)) {
            events.push_back(event);
        }
    }
    return events;
}

std::optional<InputMethod::KeyAnswer>
IbusInput::offer_key(const SDL_SysWMmsg& message, std::optional<std::uint32_t> sent_keysym) {
    const std::optional<XKeyRead> key = keyboard_.read_key(message);
    if (!key) {
        return std::nullopt;
    }
    const bool taken = bus_->process_key(
        ibus_key_from_x(key->press, key->keycode, key->state, sent_keysym.value_or(key->keysym)));
    // A release is reported as not taken whatever the bus answered.
    return KeyAnswer{.taken = taken && key->press, .events = events_of(bus_->take_signals())};
}

std::vector<SDL_Event> IbusInput::take_events() {
    return events_of(bus_->take_signals());
}

void IbusInput::set_focus(bool focused) {
    bus_->set_focus(focused);
    if (focused) {
        // The daemon forgets where the caret was while another window had the focus.
        if (const auto cursor = std::exchange(cursor_on_screen_, std::nullopt)) {
            // cursor_on_screen_ stays empty until this call returns: if it throws, the next
            // set_cursor_rect sends the place instead of skipping it as a repeat.
            bus_->set_cursor_location(cursor->x, cursor->y, cursor->w, cursor->h);
            cursor_on_screen_ = cursor;
        }
    }
}

void IbusInput::reset() {
    bus_->reset();
}

void IbusInput::set_cursor_rect(const SDL_Rect& rect) {
    // With the window at (100, 50), a caret at (10, 20) is sent as (110, 70). Comparing after the
    // shift means a moved window sends its caret again.
    const SDL_Point origin = keyboard_.window_origin();
    const SDL_Rect on_screen{origin.x + rect.x, origin.y + rect.y, rect.w, rect.h};
    if (cursor_on_screen_ && SDL_RectEquals(&*cursor_on_screen_, &on_screen)) {
        return;
    }
    cursor_on_screen_ = on_screen;
    bus_->set_cursor_location(on_screen.x, on_screen.y, on_screen.w, on_screen.h);
}

} // namespace tovrin::runner
