#pragma once
// One frame's worth of input, in the program's own terms. The window runner fills it from
// the window system's events; the frame's early steps may consume key presses, and only what
// is left reaches the widgets.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::app {

enum class Key : std::uint16_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Escape,
    Enter,
    Tab,
    Backspace,
    Insert,
    Delete,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Plus,
    Minus,
    Equals,
};

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct KeyPress {
    Key key = Key::Unknown;
    Modifiers modifiers;
    bool repeat = false;
    // Set by the step that handled the press; a consumed press never reaches a widget.
    bool consumed = false;
};

enum class ClipboardAction : std::uint8_t { Copy, Cut, Paste };

struct ClipboardEvent {
    ClipboardAction action = ClipboardAction::Copy;
    std::string text; // the clipboard's text for Paste
};

// Input-method composition: the text being composed, replaced by every update and cleared
// on commit (the committed text arrives as ordinary text input).
struct Composition {
    std::string text;
    int cursor = 0;
};

enum class WheelUnit : std::uint8_t { Lines, Pixels };

struct Wheel {
    float x = 0;
    float y = 0;
    WheelUnit unit = WheelUnit::Lines;
};

struct Pointer {
    float x = 0;
    float y = 0;
    bool inside = false;
    bool primary_down = false;
    bool primary_pressed = false;
    bool primary_released = false;
    int click_count = 0; // of the press in this frame: 1, 2 (double), 3 (triple)
};

struct InputFrame {
    std::vector<KeyPress> keys;
    std::string text;
    std::optional<Composition> composition;
    std::vector<ClipboardEvent> clipboard;
    Wheel wheel;
    Pointer pointer;
    std::vector<std::filesystem::path> dropped_files;
    std::optional<bool> focused; // nothing when the window system does not say
    bool close_requested = false;
    // Lengths are given in points; this many pixels make one point on the window's monitor.
    float pixels_per_point = 1.0f;

    // Marks the first unconsumed press of key with exactly these modifiers as consumed and
    // says whether there was one.
    bool consume_key(Key key, Modifiers modifiers);
};

} // namespace tovrin::app
