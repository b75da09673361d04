#pragma once
// Translation of SDL's key events into the program's own keys and modifiers.

#include "input/input_frame.h"

#include <SDL.h>

namespace tovrin::runner {

input::Key key_from_sdl(SDL_Keycode code);
input::Modifiers modifiers_from_sdl(Uint16 mod);

// How the system's keyboard reports a press made with AltGr.
enum class AltGrForm {
    // As Level3 (X11).
    Level3,
    // As left Ctrl with right Alt (Windows), or as Ctrl alone where Wine has no key for the
    // X server's Level3 shift. Ctrl without Alt types nothing on Windows otherwise.
    CtrlAlt,
};

#ifdef _WIN32
inline constexpr AltGrForm system_altgr_form = AltGrForm::CtrlAlt;
#else
inline constexpr AltGrForm system_altgr_form = AltGrForm::Level3;
#endif

// Whether a press with these modifiers that types a character was made with AltGr. Left Ctrl
// with left Alt is never AltGr: that is the Ctrl+Alt chords' hand.
bool altgr_held(Uint16 mod, AltGrForm form);

} // namespace tovrin::runner
