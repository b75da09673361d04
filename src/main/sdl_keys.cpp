/*
 * Maps SDL key symbols and modifier masks to the program's own values by range arithmetic, a
 * switch and bit tests, keeping no state between calls.
 */
#include "main/sdl_keys.h"

namespace tovrin::runner {

input::Key key_from_sdl(SDL_Keycode code) {
    // Needs input::Key to declare A to Z consecutively: SDLK_c is SDLK_a + 2, so it becomes Key::A
    // + 2.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<input::Key>(static_cast<int>(input::Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<input::Key>(static_cast<int>(input::Key::Num0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<input::Key>(static_cast<int>(input::Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_ESCAPE:
        return input::Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return input::Key::Enter;
    case SDLK_TAB:
        return input::Key::Tab;
    case SDLK_BACKSPACE:
        return input::Key::Backspace;
    case SDLK_INSERT:
        return input::Key::Insert;
    case SDLK_DELETE:
        return input::Key::Delete;
    case SDLK_SPACE:
        return input::Key::Space;
    case SDLK_LEFT:
        return input::Key::Left;
    case SDLK_RIGHT:
        return input::Key::Right;
    case SDLK_UP:
        return input::Key::Up;
    case SDLK_DOWN:
        return input::Key::Down;
    case SDLK_HOME:
        return input::Key::Home;
    case SDLK_END:
        return input::Key::End;
    case SDLK_PAGEUP:
        return input::Key::PageUp;
    case SDLK_PAGEDOWN:
        return input::Key::PageDown;
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
        return input::Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return input::Key::Minus;
    case SDLK_EQUALS:
        return input::Key::Equals;
    case SDLK_COMMA:
        return input::Key::Comma;
    case SDLK_APPLICATION:
        return input::Key::Menu;
    case SDLK_LALT:
    case SDLK_RALT:
        return input::Key::Alt;
    // Keypad digits have symbols of their own outside SDLK_0 to SDLK_9, so they end here, as does
    // F13.
    default:
        return input::Key::Unknown;
    }
}

input::Modifiers modifiers_from_sdl(Uint16 mod) {
    // Each of these masks covers the left and right key, so either side sets the flag.
    return {.ctrl = (mod & KMOD_CTRL) != 0,
            .shift = (mod & KMOD_SHIFT) != 0,
            .alt = (mod & KMOD_ALT) != 0};
}

bool altgr_held(Uint16 mod, AltGrForm form) {
    switch (form) {
    case AltGrForm::Level3:
        return (mod & KMOD_MODE) != 0;
    case AltGrForm::CtrlAlt:
        break;
    }
    // Right Alt isn't tested, so Ctrl alone also gives true, even for a chord such as Ctrl+C; the
    // answer only means AltGr once the press has typed a character. Left Alt gives false even with
    // right Alt held too.
    return (mod & KMOD_CTRL) != 0 && (mod & KMOD_LALT) == 0;
}

} // namespace tovrin::runner
