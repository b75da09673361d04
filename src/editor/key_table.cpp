/*
 * Turns a key press or a named action into one call on the document or the view, and returns an
 * InputEffect telling the caller what came of it. Caret keys first work out a target position and
 * then go through one shared helper, so Shift is treated alike for all of them. Page and
 * Ctrl+Up/Down also scroll the view. Typing keys and most named actions are handed on to the edit
 * functions, whose own result is returned unchanged.
 */
#include "editor/key_table.h"

#include "editor/caret_moves.h"
#include "editor/clusters.h"
#include "editor/column_selection.h"
#include "editor/doc_spans.h"
#include "editor/edit_actions.h"
#include "editor/line_blocks.h"
#include "editor/scrolling.h"
#include "editor/words.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

// Shift is passed on as the flag that extends the selection. `vertical` is true only for moves by
// rows (Up, Down and the page keys). The effect is CaretMoved even when the target equals the old
// position, as with Left at the start of the text.
InputEffect moved_to(doc::Document& document, doc::TabView& view, text::CharIndex head,
                     const input::Modifiers& modifiers, bool vertical = false) {
    move_caret(document, view, head, modifiers.shift, vertical);
    return InputEffect::CaretMoved;
}

// Left and Right: by word with Ctrl; with a selection and no modifier, to its near side.
InputEffect horizontal(doc::Document& document, doc::TabView& view,
                       const input::Modifiers& modifiers, bool right) {
    const text::TextBuffer& text = document.text();
    const text::CharIndex head = document.head;
    // Ctrl is tested before the selection, so a word move starts from the head even when text is
    // selected.
    if (modifiers.ctrl) {
        return moved_to(document, view, right ? word_right(text, head) : word_left(text, head),
                        modifiers);
    }
    // With 3..8 selected, Left goes to 3 and Right to 8, whichever end holds the head. With Shift
    // held this is skipped and the head moves on by one caret stop.
    if (!modifiers.shift && has_selection(document)) {
        const text::CharRange selection = selection_span(document);
        return moved_to(document, view, right ? selection.end : selection.start, modifiers);
    }
    return moved_to(document, view,
                    right ? next_caret_stop(text, head) : previous_caret_stop(text, head),
                    modifiers);
}

// Page Up and Page Down move the caret and the view by one page less a row.
InputEffect page(doc::Document& document, doc::TabView& view, TextLayout& layout,
                 const input::Modifiers& modifiers, bool down) {
    // One row of the old page stays in sight: 30 visible rows give a step of 29. The lower bound
    // of 1 keeps the keys working when one row or none fits.
    const text::RowDelta rows(
        std::max<std::int64_t>(std::int64_t{layout.geometry().visible_rows} - 1, 1));
    const text::RowDelta signed_rows = down ? rows : -rows;
    // The target row is worked out before the view scrolls; caret and view then move by the same
    // signed number of rows.
    const text::CharIndex head = caret_rows_away(document, view, layout, signed_rows);
    scroll_by_rows(view, layout, signed_rows);
    return moved_to(document, view, head, modifiers, true);
}

// With Ctrl the view scrolls by one row while caret and selection stay put, so the effect is None
// and Shift has no influence.
InputEffect vertical(doc::Document& document, doc::TabView& view, TextLayout& layout,
                     const input::Modifiers& modifiers, bool down) {
    if (modifiers.ctrl) {
        scroll_by_rows(view, layout, text::RowDelta(down ? 1 : -1));
        return InputEffect::None;
    }
    return moved_to(document, view,
                    caret_rows_away(document, view, layout, text::RowDelta(down ? 1 : -1)),
                    modifiers, true);
}

InputEffect history(doc::Document& document, bool forward) {
    forward ? document.redo() : document.undo();
    return InputEffect::TextChanged;
}

// The anchor goes to the start and the head to the end of the text, so a later Shift move changes
// the selection at its end.
InputEffect select_all(doc::Document& document) {
    document.select({text::CharIndex(), document.text().char_count()});
    return InputEffect::CaretMoved;
}

} // namespace

// Only the modifiers a case reads matter; the others are ignored. Home and End work on the caret's
// row, or on the whole text with Ctrl. A key without a case gives None and leaves the document
// untouched.
InputEffect run_key(const input::KeyPress& press, doc::Document& document, doc::TabView& view,
                    TextLayout& layout, const EditorStyle& style) {
    const input::Modifiers& modifiers = press.modifiers;
    switch (press.key) {
    case input::Key::Left:
    case input::Key::Right:
        return horizontal(document, view, modifiers, press.key == input::Key::Right);
    case input::Key::Up:
    case input::Key::Down:
        return vertical(document, view, layout, modifiers, press.key == input::Key::Down);
    case input::Key::Home:
        return moved_to(document, view,
                        modifiers.ctrl ? text::CharIndex() : row_home(document, layout), modifiers);
    case input::Key::End:
        return moved_to(document, view,
                        modifiers.ctrl ? document.text().char_count() : row_end(document, layout),
                        modifiers);
    case input::Key::PageUp:
    case input::Key::PageDown:
        return page(document, view, layout, modifiers, press.key == input::Key::PageDown);
    case input::Key::Escape:
        // Drops the selection by bringing the anchor to the head. The caret itself does not move,
        // hence None.
        document.select({document.head, document.head});
        return InputEffect::None;
    case input::Key::Tab:
        return modifiers.shift ? shift_tab_key(document, style) : tab_key(document, style);
    case input::Key::Backspace:
        return delete_backward(document, style, modifiers.ctrl);
    case input::Key::Delete:
        return delete_forward(document, modifiers.ctrl);
    case input::Key::Enter:
        return insert_line_break(document, style);
    default:
        return InputEffect::None;
    }
}

// Actions arrive without modifiers, so DeleteForward passes false where the Delete key passes its
// Ctrl state. The switch has no default; a value outside it falls through to None.
InputEffect run_action(input::EditorAction action, doc::Document& document, doc::TabView& view,
                       TextLayout& layout) {
    switch (action) {
    case input::EditorAction::SelectAll:
        return select_all(document);
    case input::EditorAction::Undo:
        return history(document, false);
    case input::EditorAction::Redo:
        return history(document, true);
    case input::EditorAction::Duplicate:
        return duplicate(document);
    case input::EditorAction::MoveLinesUp:
        return move_lines(document, LineDirection::Up);
    case input::EditorAction::MoveLinesDown:
        return move_lines(document, LineDirection::Down);
    case input::EditorAction::DeleteForward:
        return delete_forward(document, false);
    case input::EditorAction::ExtendColumnUp:
        return extend_column(document, view, layout, ColumnStep::Up);
    case input::EditorAction::ExtendColumnDown:
        return extend_column(document, view, layout, ColumnStep::Down);
    case input::EditorAction::ExtendColumnLeft:
        return extend_column(document, view, layout, ColumnStep::Left);
    case input::EditorAction::ExtendColumnRight:
        return extend_column(document, view, layout, ColumnStep::Right);
    }
    return InputEffect::None;
}

} // namespace tovrin::editor
