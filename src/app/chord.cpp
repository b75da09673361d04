#include "app/chord.h"

namespace tovrin::app {

bool take_chord(InputFrame& input, Chord chord) {
    const Modifiers named = chord.modifiers;
    for (const bool extra_shift : {false, true}) {
        for (const bool extra_alt : {false, true}) {
            if ((extra_shift && named.shift) || (extra_alt && named.alt)) {
                continue;
            }
            const Modifiers held{.ctrl = named.ctrl,
                                 .shift = named.shift || extra_shift,
                                 .alt = named.alt || extra_alt};
            if (input.consume_key(chord.key, held)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tovrin::app
