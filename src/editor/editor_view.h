#pragma once
// The editor widget: one call per frame for the current document. It takes the frame's input,
// changes the document, the tab's view of it and the App-wide editor state, and returns what
// happened together with what to paint, in the manner of an immediate-mode widget.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "editor/editor_state.h"
#include "editor/editor_style.h"
#include "editor/glyph_metrics.h"
#include "editor/paint_list.h"
#include "editor/selection_gesture.h"
#include "editor/spelling_marks.h"
#include "input/input_frame.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tovrin::editor {

struct EditorInput {
    const input::InputFrame* frame = nullptr;
    Rect area; // the central panel's rectangle, in points
    // The pointer is over the editor and no other window lies above it there.
    bool pointer_over = false;
    // False while a dialog is pending: the editor is drawn disabled and ignores all input.
    bool enabled = true;
    // A text field (of the find bar, a dialog) has the keyboard now or had it as the last
    // frame ended, or a menu has it. Otherwise the editor has it, whatever was clicked last.
    bool focus_taken_elsewhere = false;
    std::chrono::steady_clock::time_point now{};
    std::function<void(const std::string&)> copy_to_clipboard;
    // Nothing when the clipboard offered text that could not be read.
    std::function<std::optional<std::string>()> read_clipboard;
    // Asked about each row on screen; empty while spelling is not checked.
    SpellingMarks misspelled;
};

// A secondary press on the text: where it was and the character position under it.
struct ContextClick {
    input::Point position;
    text::CharIndex at;
};

struct EditorResult {
    // The net count of Ctrl+wheel notches: the App makes one zoom step in its direction.
    int zoom_request = 0;
    bool focused = false;
    bool text_changed = false;
    // Over the text: the window shows the I-beam pointer.
    bool hovered = false;
    PaintList paint;
    // Where the input method shows its window, while focused.
    std::optional<Rect> ime_input_rect;
    std::optional<Rect> ime_cursor_rect;
    bool repaint_now = false;
    std::optional<std::chrono::milliseconds> repaint_after;
    // The caret has moved there first unless it fell within the selection.
    std::optional<ContextClick> context_click;
};

EditorResult show_editor(EditorState& state, doc::Document& document, doc::TabView& view,
                         const EditorStyle& style, GlyphMetrics& metrics, const EditorInput& input,
                         std::span<const text::CharRange> matches,
                         std::optional<text::CharRange> current_match);

} // namespace tovrin::editor
