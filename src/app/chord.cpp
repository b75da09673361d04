/*
 * Compares one key press with a chord: Ctrl+S also accepts Ctrl+Shift+S, but plain F3 rejects
 * Ctrl+F3.
 */
#include "app/chord.h"

namespace tovrin::app {

bool matches(Chord chord, const KeyPress& press) {
    const Modifiers named = chord.modifiers;
    const Modifiers held = press.modifiers;
    return press.key == chord.key && held.ctrl == named.ctrl && (held.shift || !named.shift) &&
           (held.alt || !named.alt);
}

} // namespace tovrin::app
