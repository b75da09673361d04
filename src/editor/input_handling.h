#pragma once
// The input half of the editor: keys, text, clipboard and input-method events, the wheel and
// pointer gestures, turned into caret movements and edits of the document.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/editor_state.h"
#include "editor/editor_style.h"
#include "editor/editor_view.h"
#include "editor/text_layout.h"
#include "editor/visible_rows.h"

#include <span>

namespace tovrin::editor {

struct InputOutcome {
    bool text_changed = false;
    // The caret moved or the text was edited: the caret shows solid again.
    bool caret_activity = false;
    int zoom_request = 0;
    bool repaint_now = false;
    std::optional<ContextClick> context_click;
};

// Keyboard, text, clipboard and input-method events, in the order they arrived; only called
// while the editor has the focus.
void handle_keyboard_events(EditorState& state, doc::Document& document, doc::TabView& view,
                            TextLayout& layout, const EditorStyle& style, const EditorInput& input,
                            InputOutcome& outcome);

// The wheel events of the frame; only called while the pointer is over the editor.
void handle_wheel(doc::TabView& view, TextLayout& layout, const EditorStyle& style,
                  const EditorInput& input, InputOutcome& outcome);

// Presses, clicks and drags on the text (not on the scrollbar strips), mapped through the
// rows laid out this frame.
void handle_pointer(EditorState& state, doc::Document& document, doc::TabView& view,
                    TextLayout& layout, std::span<const VisualRow> rows, const EditorStyle& style,
                    const EditorInput& input, InputOutcome& outcome);

} // namespace tovrin::editor
