#pragma once
// Copy, cut and paste. Without a selection, copy and cut take the caret's whole line.

#include "doc/document.h"
#include "editor/editor_view.h"
#include "editor/input_effect.h"
#include "input/input_frame.h"

namespace tovrin::editor {

InputEffect run_clipboard_action(ClipboardAction action, Document& document,
                                 const EditorInput& input);

} // namespace tovrin::editor
