/*
 * Translates X key events into ibus's form and ibus signals into SDL events. On the way out,
 * sdl_events_of picks a case by the signal's type: committed text becomes text events, a preedit
 * becomes a composition event, and a forwarded press becomes a key press, followed by its text
 * unless Control is down. Nothing here keeps state between calls; the held modifiers and the
 * keyboard look-ups come from the caller.
 */
#include "main/ibus_keys.h"

#include "text/utf8.h"

#include <array>
#include <cstring>
#include <utility>
#include <xkbcommon/xkbcommon.h>

namespace tovrin::runner {
namespace {

// X's key symbols of the keys that type no character, with SDL's names for them.
constexpr auto named_keys = std::to_array<std::pair<std::uint32_t, SDL_Keycode>>({
    {0xff08, SDLK_BACKSPACE}, {0xff09, SDLK_TAB},         {0xfe20, SDLK_TAB}, // ISO_Left_Tab
    {0xff0d, SDLK_RETURN},    {0xff8d, SDLK_KP_ENTER},    {0xff1b, SDLK_ESCAPE},
    {0xffff, SDLK_DELETE},    {0xff50, SDLK_HOME},        {0xff51, SDLK_LEFT},
    {0xff52, SDLK_UP},        {0xff53, SDLK_RIGHT},       {0xff54, SDLK_DOWN},
    {0xff55, SDLK_PAGEUP},    {0xff56, SDLK_PAGEDOWN},    {0xff57, SDLK_END},
    {0xff63, SDLK_INSERT},    {0xff67, SDLK_APPLICATION}, {0xffab, SDLK_KP_PLUS},
    {0xffad, SDLK_KP_MINUS},  {0xffe1, SDLK_LSHIFT},      {0xffe2, SDLK_RSHIFT},
    {0xffe3, SDLK_LCTRL},     {0xffe4, SDLK_RCTRL},       {0xffe9, SDLK_LALT},
    {0xffea, SDLK_RALT},      {0xffeb, SDLK_LGUI},        {0xffec, SDLK_RGUI},
    {0xffbe, SDLK_F1},        {0xffbf, SDLK_F2},          {0xffc0, SDLK_F3},
    {0xffc1, SDLK_F4},        {0xffc2, SDLK_F5},          {0xffc3, SDLK_F6},
    {0xffc4, SDLK_F7},        {0xffc5, SDLK_F8},          {0xffc6, SDLK_F9},
    {0xffc7, SDLK_F10},       {0xffc8, SDLK_F11},         {0xffc9, SDLK_F12},
    {0xfe03, SDLK_MODE}, // ISO_Level3_Shift
});

// The character a key symbol types, legacy symbols (Latin-2, Cyrillic, ...) included; nothing for
// control characters, which SDL never sends as text.
std::string keysym_character(std::uint32_t keysym) {
    char text[8];
    const int size = xkb_keysym_to_utf8(keysym, text, sizeof text);
    // The size counts the terminator, so 1 or less means no character; a failed conversion gives 0
    // or -1.
    if (size <= 1) {
        return {};
    }
    const auto first = static_cast<unsigned char>(text[0]);
    // Size 2 is a single byte and its terminator. Return converts to 0x0d and is dropped here,
    // while the letter a, 0x61, passes; longer characters need no such test.
    if (size == 2 && (first < 0x20 || first == 0x7f)) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(size - 1));
}

// One modifier of SDL's with its two sides, set when the state holds its bit.
Uint16 modifier(std::uint32_t state, std::uint32_t bit, Uint16 held, Uint16 both, Uint16 left) {
    if ((state & bit) == 0) {
        return 0;
    }
    // The state's bit does not tell the side. With held at 0x0002 (right Shift) and both at 0x0003
    // the result is 0x0002; with neither side held it is left, 0x0001.
    const Uint16 sides = held & both;
    return sides != 0 ? sides : left;
}

// AltGr, Caps Lock and Num Lock have a single SDL bit, passed as both and as left, so their result
// depends on the state alone and not on held.
Uint16 sdl_modifiers(std::uint32_t state, Uint16 held) {
    return static_cast<Uint16>(modifier(state, ibus_state::shift, held, KMOD_SHIFT, KMOD_LSHIFT) |
                               modifier(state, ibus_state::control, held, KMOD_CTRL, KMOD_LCTRL) |
                               modifier(state, ibus_state::mod1, held, KMOD_ALT, KMOD_LALT) |
                               modifier(state, ibus_state::mod4, held, KMOD_GUI, KMOD_LGUI) |
                               modifier(state, ibus_state::mod5, held, KMOD_MODE, KMOD_MODE) |
                               modifier(state, ibus_state::lock, held, KMOD_CAPS, KMOD_CAPS) |
                               modifier(state, ibus_state::mod2, held, KMOD_NUM, KMOD_NUM));
}

// SDL's text events hold 31 bytes and a terminator; longer text comes in several, each cut
// between characters.
void push_text_events(std::vector<SDL_Event>& events, std::string_view text) {
    constexpr std::size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    while (!text.empty()) {
        // Eleven Hangul syllables take 33 bytes: the cut starts at 31, finds a continuation byte
        // there and steps back to 30, so the events carry 30 and 3 bytes.
        std::size_t cut = std::min(room, text.size());
        while (cut < text.size() && cut > 0 && text::utf8::is_continuation(text[cut])) {
            --cut;
        }
        // A cut of zero would remove nothing from the text and the loop would not end.
        if (cut == 0) {
            // No character starts within the room (bytes that are no UTF-8): cut at its end.
            cut = std::min(room, text.size());
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event was zeroed and cut is at most 31, so the byte after the copied text is already
        // the terminator.
        std::memcpy(event.text.text, text.data(), cut);
        events.push_back(event);
        text.remove_prefix(cut);
    }
}

SDL_Event composition_event(const std::string& text, int cursor, int length) {
    SDL_Event event{};
    // The array must hold the terminator too: 31 bytes still fit, 32 go into the extended event.
    // That one carries a heap copy, which whoever receives the event has to release with SDL_free.
    if (text.size() < sizeof(SDL_TextEditingEvent::text)) {
        event.type = SDL_TEXTEDITING;
        std::memcpy(event.edit.text, text.c_str(), text.size() + 1);
        event.edit.start = cursor;
        event.edit.length = length;
    } else {
        event.type = SDL_TEXTEDITING_EXT;
        event.editExt.text = SDL_strdup(text.c_str());
        event.editExt.start = cursor;
        event.editExt.length = length;
    }
    return event;
}

void push_forwarded_press(std::vector<SDL_Event>& events, const IbusKey& key, Uint16 held,
                          const BaseKeysym& base_keysym, const ScancodeOf& scancode_of) {
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.state = SDL_PRESSED;
    // Adding 8 turns ibus's key code back into X's. The unshifted symbol is tried first, so that
    // the key does not change with Shift; the forwarded symbol serves when the base one has no SDL
    // key.
    press.key.keysym.sym = sdl_keycode_from_keysym(base_keysym(key.keycode + 8));
    if (press.key.keysym.sym == SDLK_UNKNOWN) {
        press.key.keysym.sym = sdl_keycode_from_keysym(key.keysym);
    }
    // Looked up from the key chosen above, so it has to follow the fallback.
    press.key.keysym.scancode = scancode_of(press.key.keysym.sym);
    press.key.keysym.mod = sdl_modifiers(key.state, held);
    events.push_back(press);
    // Control makes X's own reading of a key a control character, which SDL does not send.
    if ((key.state & ibus_state::control) == 0) {
        // Backspace, Return and the arrows yield an empty string here, which adds no event, so
        // they arrive as a key press alone.
        push_text_events(events, keysym_character(key.keysym));
    }
}

} // namespace

IbusKey ibus_key_from_x(bool press, std::uint32_t x_keycode, std::uint32_t x_state,
                        std::uint32_t keysym) {
    // X's modifier and button bits are ibus's own; the group bits above them are not.
    constexpr std::uint32_t modifiers_and_buttons = (1u << 13) - 1;
    // X's key codes start at 8, so the subtraction does not wrap. A state of 0x2001 (second group
    // and Shift) is masked with 0x1fff to 0x0001; for a release it becomes 0x40000001.
    return {.keysym = keysym,
            .keycode = x_keycode - 8,
            .state = (x_state & modifiers_and_buttons) | (press ? 0 : ibus_state::release)};
}

SDL_Keycode sdl_keycode_from_keysym(std::uint32_t keysym) {
    // The table has to come before the character look-up: xkbcommon turns the keypad's plus into
    // an ordinary '+' and Delete into 0x7f, which is rejected below.
    for (const auto& [named, code] : named_keys) {
        if (named == keysym) {
            return code;
        }
    }
    std::uint32_t scalar = xkb_keysym_to_utf32(keysym);
    // A symbol without a character converts to 0 and ends here too, as do control characters
    // missing from the table.
    if (scalar < 0x20 || scalar == 0x7f) {
        return SDLK_UNKNOWN;
    }
    // SDL names letter keys by their lower case: 'A', 65, becomes 97. Capitals outside ASCII pass
    // unchanged.
    if (scalar >= 'A' && scalar <= 'Z') {
        scalar += 'a' - 'A';
    }
    return static_cast<SDL_Keycode>(scalar);
}

std::vector<SDL_Event> sdl_events_of(const IbusSignal& signal, Uint16 held,
                                     const BaseKeysym& base_keysym, const ScancodeOf& scancode_of) {
    std::vector<SDL_Event> events;
    if (const auto* commit = std::get_if<IbusCommit>(&signal)) {
        push_text_events(events, commit->text);
    } else if (const auto* preedit = std::get_if<IbusPreedit>(&signal)) {
        events.push_back(
            composition_event(preedit->text, preedit->cursor, preedit->selection_length));
    } else if (std::holds_alternative<IbusHidePreedit>(signal)) {
        // An empty composition clears the text a widget is showing as being composed.
        events.push_back(composition_event("", 0, 0));
    } else if (const auto* forwarded = std::get_if<IbusForwardedKey>(&signal)) {
        if ((forwarded->key.state & ibus_state::release) == 0) {
            push_forwarded_press(events, forwarded->key, held, base_keysym, scancode_of);
        }
    }
    return events;
}

} // namespace tovrin::runner
