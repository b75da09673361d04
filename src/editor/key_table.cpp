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

InputEffect moved_to(Document& document, TabView& view, CharIndex head, const Modifiers& modifiers,
                     bool vertical = false) {
    move_caret(document, view, head, modifiers.shift, vertical);
    return InputEffect::CaretMoved;
}

// Left and Right: by word with Ctrl; with a selection and no modifier, to its near side.
InputEffect horizontal(Document& document, TabView& view, const Modifiers& modifiers, bool right) {
    const TextBuffer& text = document.text();
    const CharIndex head = document.head;
    if (modifiers.ctrl) {
        return moved_to(document, view, right ? word_right(text, head) : word_left(text, head),
                        modifiers);
    }
    if (!modifiers.shift && has_selection(document)) {
        const CharRange selection = selection_span(document);
        return moved_to(document, view, right ? selection.end : selection.start, modifiers);
    }
    return moved_to(document, view,
                    right ? next_caret_stop(text, head) : previous_caret_stop(text, head),
                    modifiers);
}

// Page Up and Page Down move the caret and the view by one page less a row.
InputEffect page(Document& document, TabView& view, TextLayout& layout, const Modifiers& modifiers,
                 bool down) {
    const RowDelta rows(
        std::max<std::int64_t>(std::int64_t{layout.geometry().visible_rows} - 1, 1));
    const RowDelta signed_rows = down ? rows : -rows;
    const CharIndex head = caret_rows_away(document, view, layout, signed_rows);
    scroll_by_rows(view, layout, signed_rows);
    return moved_to(document, view, head, modifiers, true);
}

InputEffect vertical(Document& document, TabView& view, TextLayout& layout,
                     const Modifiers& modifiers, bool down) {
    if (modifiers.ctrl) {
        scroll_by_rows(view, layout, RowDelta(down ? 1 : -1));
        return InputEffect::None;
    }
    return moved_to(document, view,
                    caret_rows_away(document, view, layout, RowDelta(down ? 1 : -1)), modifiers,
                    true);
}

InputEffect history(Document& document, bool forward) {
    forward ? document.redo() : document.undo();
    return InputEffect::TextChanged;
}

InputEffect select_all(Document& document) {
    document.select({CharIndex(), document.text().char_count()});
    return InputEffect::CaretMoved;
}

} // namespace

InputEffect run_key(const KeyPress& press, Document& document, TabView& view, TextLayout& layout,
                    const EditorStyle& style) {
    const Modifiers& modifiers = press.modifiers;
    switch (press.key) {
    case Key::Left:
    case Key::Right:
        return horizontal(document, view, modifiers, press.key == Key::Right);
    case Key::Up:
    case Key::Down:
        return vertical(document, view, layout, modifiers, press.key == Key::Down);
    case Key::Home:
        return moved_to(document, view, modifiers.ctrl ? CharIndex() : row_home(document, layout),
                        modifiers);
    case Key::End:
        return moved_to(document, view,
                        modifiers.ctrl ? document.text().char_count() : row_end(document, layout),
                        modifiers);
    case Key::PageUp:
    case Key::PageDown:
        return page(document, view, layout, modifiers, press.key == Key::PageDown);
    case Key::Escape:
        document.select({document.head, document.head});
        return InputEffect::None;
    case Key::Tab:
        return modifiers.shift ? shift_tab_key(document, style) : tab_key(document, style);
    case Key::Backspace:
        return delete_backward(document, style, modifiers.ctrl);
    case Key::Delete:
        return delete_forward(document, modifiers.ctrl);
    case Key::Enter:
        return insert_line_break(document, style);
    default:
        return InputEffect::None;
    }
}

InputEffect run_action(EditorAction action, Document& document, TabView& view, TextLayout& layout) {
    switch (action) {
    case EditorAction::SelectAll:
        return select_all(document);
    case EditorAction::Undo:
        return history(document, false);
    case EditorAction::Redo:
        return history(document, true);
    case EditorAction::Duplicate:
        return duplicate(document);
    case EditorAction::MoveLinesUp:
        return move_lines(document, LineDirection::Up);
    case EditorAction::MoveLinesDown:
        return move_lines(document, LineDirection::Down);
    case EditorAction::DeleteForward:
        return delete_forward(document, false);
    case EditorAction::ExtendColumnUp:
        return extend_column(document, view, layout, ColumnStep::Up);
    case EditorAction::ExtendColumnDown:
        return extend_column(document, view, layout, ColumnStep::Down);
    case EditorAction::ExtendColumnLeft:
        return extend_column(document, view, layout, ColumnStep::Left);
    case EditorAction::ExtendColumnRight:
        return extend_column(document, view, layout, ColumnStep::Right);
    }
    return InputEffect::None;
}

} // namespace tovrin::editor
