#pragma once
// Copy, cut and paste. Without a selection, copy and cut take the caret's whole line.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/editor_view.h"
#include "editor/input_effect.h"
#include "editor/text_layout.h"
#include "input/input_frame.h"

namespace tovrin::editor {

InputEffect run_clipboard_action(input::ClipboardAction action, doc::Document& document,
                                 const EditorInput& input);
// With a column selection: copy gives its lines joined by line feeds, cut then deletes them,
// and paste goes into every line.
InputEffect run_column_clipboard_action(input::ClipboardAction action, doc::Document& document,
                                        doc::TabView& view, TextLayout& layout,
                                        const EditorInput& input);

} // namespace tovrin::editor
