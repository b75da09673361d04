#pragma once
// One frame's worth of input, in the program's own terms: the events in the order they
// arrived, and the state they left behind. The window runner fills it from the window
// system's events; the frame's early steps may consume key presses, and only what is left
// reaches the widgets and the editor.
//
// Positions are in points from the top-left corner of the window's inner area; multiplied by
// pixels_per_point they are the coordinates of ImGui's draw lists.

#include "input/editor_action.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovrin::input {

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
    Comma,
    Alt,  // either Alt key on its own
    Menu, // the context menu key
};

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Auto-repeats count as presses, with repeat set. Releases are not events.
struct KeyPress {
    Key key = Key::Unknown;
    Modifiers modifiers;
    bool repeat = false;
};

// Typed text, as the keyboard layout made it.
struct TextInput {
    std::string text;
};

// The input method's text being composed; each update replaces the last, an empty one ends
// the composition. Cursor and selection length count characters of the text.
struct CompositionUpdate {
    std::string text;
    int cursor = 0;
    int selection_length = 0;
};

// Text the input method committed: it ends the composition.
struct CompositionCommit {
    std::string text;
};

enum class ClipboardAction : std::uint8_t { Copy, Cut, Paste };

// Copy, cut and paste, asked by their chords or the menu. A paste reads
// WindowPort::clipboard_text() when it is handled, so a request nobody handles never touches
// the clipboard.
struct ClipboardRequest {
    ClipboardAction action = ClipboardAction::Copy;
};

// Lines are wheel notches, the unit the window system reports.
enum class WheelUnit : std::uint8_t { Points, Lines, Pages };

// Positive y scrolls towards the top of the content, positive x towards its left edge.
struct WheelScroll {
    float x = 0;
    float y = 0;
    WheelUnit unit = WheelUnit::Lines;
    Point position;
    Modifiers modifiers;
};

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };

struct PointerPress {
    PointerButton button = PointerButton::Primary;
    Point position;
    int click_count = 1; // 2 for a double click, 3 for a triple click
    Modifiers modifiers;
};

struct PointerRelease {
    PointerButton button = PointerButton::Primary;
    Point position;
    Modifiers modifiers;
};

struct PointerMove {
    Point position;
    Modifiers modifiers;
};

struct FileDrop {
    std::filesystem::path path;
};

struct FocusChange {
    bool focused = false;
};

// The title-bar button, Alt+F4, the system asking the program to end, or WindowPort::close.
struct CloseRequest {};

using InputEventData =
    std::variant<KeyPress, TextInput, CompositionUpdate, CompositionCommit, ClipboardRequest,
                 ActionRequest, WheelScroll, PointerPress, PointerRelease, PointerMove, FileDrop,
                 FocusChange, CloseRequest>;

struct InputEvent {
    InputEventData data;
    // The events one key press produced (the press, the text it typed, its clipboard request)
    // share its non-zero stroke number; consuming the press removes them all.
    std::uint32_t stroke = 0;
};

struct PointerState {
    Point position;
    bool inside = false; // over the window
    bool primary_down = false;
    bool secondary_down = false;
    bool middle_down = false;
};

struct InputFrame {
    std::vector<InputEvent> events;

    // The state after the frame's last event.
    Modifiers modifiers;
    PointerState pointer;
    std::optional<bool> focused; // nothing when the window system does not say
    // Read at start, when the system says its settings changed and when the window regains
    // the focus, not every frame.
    bool system_prefers_dark = false;
    // This many pixels make one point on the window's monitor.
    float pixels_per_point = 1.0f;

    // Removes the first press of key with exactly these modifiers, with the text and the
    // clipboard request it produced, and says whether there was one.
    bool consume_key(Key key, Modifiers modifiers);

    // Moves every event after those of `stroke` (all of them for 0) into held, once a frame:
    // the keyboard is on its way to a field that takes it in a later frame, and what was
    // typed meanwhile belongs there. The window hands the held events, and the window
    // system's events behind them, to the next frame.
    void hold_after(std::uint32_t stroke);
    std::vector<InputEvent> held;
    std::optional<std::uint32_t> held_after_stroke;

    // In the order they were dropped.
    std::vector<std::filesystem::path> dropped_files() const;
    bool close_requested() const;
};

} // namespace tovrin::input
