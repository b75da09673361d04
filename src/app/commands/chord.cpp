#include "app/commands/chord.h"

#include <string_view>

namespace tovrin::app {
namespace {

std::string_view key_name(Key key) {
    switch (key) {
    case Key::Escape:
        return "Esc";
    case Key::Enter:
        return "Enter";
    case Key::Tab:
        return "Tab";
    case Key::Backspace:
        return "Backspace";
    case Key::Insert:
        return "Ins";
    case Key::Delete:
        return "Del";
    case Key::Space:
        return "Space";
    case Key::Left:
        return "Left";
    case Key::Right:
        return "Right";
    case Key::Up:
        return "Up";
    case Key::Down:
        return "Down";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    case Key::PageUp:
        return "PgUp";
    case Key::PageDown:
        return "PgDn";
    case Key::Plus:
        return "Plus";
    case Key::Minus:
        return "Minus";
    case Key::Equals:
        return "=";
    case Key::Comma:
        return "Comma";
    case Key::Alt:
        return "Alt";
    case Key::Menu:
        return "Menu";
    default:
        return {};
    }
}

} // namespace

bool matches(Chord chord, const KeyPress& press) {
    const Modifiers named = chord.modifiers;
    const Modifiers held = press.modifiers;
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
    const auto index = static_cast<int>(chord.key);
    if (chord.key >= Key::A && chord.key <= Key::Z) {
        text += static_cast<char>('A' + (index - static_cast<int>(Key::A)));
    } else if (chord.key >= Key::Num0 && chord.key <= Key::Num9) {
        text += static_cast<char>('0' + (index - static_cast<int>(Key::Num0)));
    } else if (chord.key >= Key::F1 && chord.key <= Key::F12) {
        text += "F" + std::to_string(index - static_cast<int>(Key::F1) + 1);
    } else {
        text += key_name(chord.key);
    }
    return text;
}

} // namespace tovrin::app
