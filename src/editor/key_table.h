#pragma once
// What each key press does in the editor: movement, editing and history keys, tried in a
// fixed order of key and modifiers.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/editor_style.h"
#include "editor/input_effect.h"
#include "editor/text_layout.h"
#include "input/input_frame.h"

namespace tovrin::editor {

InputEffect run_key(const KeyPress& press, Document& document, TabView& view, TextLayout& layout,
                    const EditorStyle& style);

} // namespace tovrin::editor
