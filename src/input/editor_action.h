#pragma once
// The editor's named actions: what the keymap's editor rows and the menus ask of the editor.
// They reach it in the frame's event order, as the presses that asked for them did.

#include <cstdint>

namespace tovrin::input {

enum class EditorAction : std::uint8_t {
    SelectAll,
    Undo,
    Redo,
    // The selection after itself, or the caret's line below it.
    Duplicate,
    MoveLinesUp,
    MoveLinesDown,
    // The selection, or the character after the caret.
    DeleteForward,
    // The head's corner of a column selection a line up or down, a character left or right.
    ExtendColumnUp,
    ExtendColumnDown,
    ExtendColumnLeft,
    ExtendColumnRight,
};

struct ActionRequest {
    EditorAction action = EditorAction::SelectAll;
};

} // namespace tovrin::input
