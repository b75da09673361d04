#pragma once
// AltGr characters that Ctrl turned into control codes. Wine hands left Ctrl with the X
// server's Level3 shift (AltGr as Windows sends it) to the layout as Control with Level3, and
// the X lookup then makes '{' of a German AltGr+7 the control code 0x1b, which no one can type;
// an AltGr character from '!' to '?' gets no character message at all. Windows itself gives
// AltGr's character; these presses are the only ones read again.

#include <cstdint>
#include <optional>
#include <string>

namespace tovrin::runner {

// What the keyboard layout says about a key pressed with Ctrl and without left Alt.
struct CtrlPress {
    // The key's virtual-key code.
    unsigned virtual_key = 0;
    // The character message the press posted, if any.
    std::optional<char16_t> typed;
    // Whether that message was a dead key's.
    bool dead = false;
    // The layout's single character for the key with the same keys held except Ctrl.
    std::optional<char16_t> without_ctrl;
    // Where the layout puts without_ctrl: the key in the low byte, the shift state in the high
    // one (1 Shift, 2 Ctrl, 4 Alt), -1 for nowhere.
    std::int16_t key_of_character = -1;
};

// Whether the press's character message leaves its text unknown: it posted none, or a control
// code. Only then is the layout asked again.
bool character_lost(const CtrlPress& press);

// The text the press typed with AltGr, when its character message lost it and the layout puts
// the character read without Ctrl on this very key at its AltGr level (Ctrl+Alt). Plain Ctrl+[
// (0x1b), Ctrl+Shift+1 and an AltGr press whose message carried its character get nothing.
std::optional<std::string> altgr_text_hidden_by_ctrl(const CtrlPress& press);

} // namespace tovrin::runner
