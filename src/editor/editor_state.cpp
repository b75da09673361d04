/*
 * Sets and reads the flag that requests the keyboard focus.
 */
#include "editor/editor_state.h"

namespace tovrin::editor {

void EditorState::request_focus() {
    focus_requested_ = true;
}

bool EditorState::focus_requested() const {
    return focus_requested_;
}

} // namespace tovrin::editor
