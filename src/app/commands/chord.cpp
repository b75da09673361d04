/*
 * Decides whether a key press fires a chord, and spells a chord out as text such as
 * "Ctrl+Shift+S". The two functions keep no state and work from the same Chord record, but a press
 * may match a chord whose text names fewer modifiers than were held.
 */
#include "app/commands/chord.h"

#include <string_view>

namespace tovrin::app {
namespace {

// Letters, digits and F1 to F12 are missing here because chord_text works them out itself; for
// them, as for other unnamed keys, the result is empty.
std::string_view key_name(input::Key key) {
    switch (key) {
    case input::Key::Escape:
        return "Esc";
    case input::Key::Enter:
        return "Enter";
    case input::Key::Tab:
        return "Tab";
    case input::Key::Backspace:
        return "Backspace";
    case input::Key::Insert:
        return "Ins";
    case input::Key::Delete:
        return "Del";
    case input::Key::Space:
        return "Space";
    case input::Key::Left:
        return "Left";
    case input::Key::Right:
        return "Right";
    case input::Key::Up:
        return "Up";
    case input::Key::Down:
        return "Down";
    case input::Key::Home:
        return "Home";
    case input::Key::End:
        return "End";
    case input::Key::PageUp:
        return "PgUp";
    case input::Key::PageDown:
        return "PgDn";
    case input::Key::Plus:
        return "Plus";
    case input::Key::Minus:
        return "Minus";
    case input::Key::Equals:
        return "=";
    case input::Key::Comma:
        return "Comma";
    case input::Key::Alt:
        return "Alt";
    case input::Key::Menu:
        return "Menu";
    default:
        return {};
    }
}

} // namespace

bool matches(Chord chord, const input::KeyPress& press) {
    const input::Modifiers named = chord.modifiers;
    const input::Modifiers held = press.modifiers;
    // A chord of F3 alone matches Shift+F3 but not Ctrl+F3; one of Shift+F3 does not match plain
    // F3.
    return press.key == chord.key && held.ctrl == named.ctrl && (held.shift || !named.shift) &&
           (held.alt || !named.alt);
}

std::string chord_text(Chord chord) {
    std::string text;
    if (chord.modifiers.ctrl) {
        text += "Ctrl+";
    }
    if (chord.modifiers.alt) {
        text += "Alt+";
    }
    if (chord.modifiers.shift) {
        text += "Shift+";
    }
    // Counts from the first key of each range, so A to Z, Num0 to Num9 and F1 to F12 must each
    // stay consecutive in the enum. F5 lies 4 after F1, and 4 + 1 gives "F5".
    const auto index = static_cast<int>(chord.key);
    if (chord.key >= input::Key::A && chord.key <= input::Key::Z) {
        text += static_cast<char>('A' + (index - static_cast<int>(input::Key::A)));
    } else if (chord.key >= input::Key::Num0 && chord.key <= input::Key::Num9) {
        text += static_cast<char>('0' + (index - static_cast<int>(input::Key::Num0)));
    } else if (chord.key >= input::Key::F1 && chord.key <= input::Key::F12) {
        text += "F" + std::to_string(index - static_cast<int>(input::Key::F1) + 1);
    } else {
        text += key_name(chord.key);
    }
    return text;
}

} // namespace tovrin::app
