#pragma once
// What each key press does in the editor (caret, view and typing keys, tried in a fixed order
// of key and modifiers), and what each named action does. The chords of the named actions are
// rows of the window's keymap, which asks for the action; the editor reads no chord for them.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/editor_style.h"
#include "editor/input_effect.h"
#include "editor/text_layout.h"
#include "input/input_frame.h"

namespace tovrin::editor {

InputEffect run_key(const input::KeyPress& press, doc::Document& document, doc::TabView& view,
                    TextLayout& layout, const EditorStyle& style);

InputEffect run_action(input::EditorAction action, doc::Document& document, doc::TabView& view,
                       TextLayout& layout);

} // namespace tovrin::editor
