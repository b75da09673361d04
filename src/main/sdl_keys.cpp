#include "main/sdl_keys.h"

namespace tovrin {

Key key_from_sdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
        return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Key::Minus;
    case SDLK_EQUALS:
        return Key::Equals;
    case SDLK_COMMA:
        return Key::Comma;
    case SDLK_APPLICATION:
        return Key::Menu;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::Alt;
    default:
        return Key::Unknown;
    }
}

Modifiers modifiers_from_sdl(Uint16 mod) {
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
    return (mod & KMOD_CTRL) != 0 && (mod & KMOD_LALT) == 0;
}

} // namespace tovrin
