// Pointer gestures on the text: a press places the caret (Shift extends), a double click
// selects a word and a triple click a line; a held drag extends the selection by characters,
// words or lines (a drag begun with Alt held, a column rectangle), and scrolls the view while
// the pointer is outside the text area. A secondary press asks for the context menu.

#include "editor/column_selection.h"
#include "editor/doc_spans.h"
#include "editor/input_handling.h"
#include "editor/pointer_button.h"
#include "editor/pointer_mapping.h"
#include "editor/scrolling.h"
#include "editor/words.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

// The sideways step per frame, in widths of the space character, so it grows with the font.
constexpr float auto_scroll_spaces = 2;

// The text part of the editor: the gutter and the text, not the scrollbar strips.
bool on_text(const Geometry& geometry, input::Point p) {
    return p.x >= geometry.editor.left && p.x < geometry.text_right && p.y >= geometry.editor.top &&
           p.y < geometry.text_bottom;
}

void select(doc::Document& document, text::CharIndex anchor, text::CharIndex head) {
    document.select({anchor, head});
}

// How the view follows a drag outside the text area, once per frame.
struct AutoScroll {
    text::RowDelta rows;
    float sideways = 0;
    bool applies() const { return rows != text::RowDelta(0) || sideways != 0; }
};

AutoScroll auto_scroll_at(const doc::TabView& view, const Geometry& geometry,
                          const EditorStyle& style, input::Point p) {
    AutoScroll scroll;
    const Rect area = geometry.text_area();
    if (p.y < area.top) {
        scroll.rows = text::RowDelta(-1);
    } else if (p.y >= area.bottom) {
        scroll.rows = text::RowDelta(1);
    }
    if (!style.word_wrap) {
        const float step = auto_scroll_spaces * geometry.space;
        if (p.x >= area.right) {
            scroll.sideways = step;
        } else if (p.x < area.left && view.scroll_x > text::Points(0)) {
            scroll.sideways = -std::min(step, view.scroll_x.value);
        }
    }
    return scroll;
}

class Gestures {
public:
    Gestures(EditorState& state, doc::Document& document, doc::TabView& view, TextLayout& layout,
             std::span<const VisualRow> rows)
        : state_(state), document_(document), view_(view), layout_(layout), rows_(rows) {}

    void press(const input::PointerPress& press) {
        const text::CharIndex at = char_under(press.position);
        view_.forget_x();
        document_.close_history();
        if (press.click_count >= 3) {
            const text::CharRange line = line_with_break(document_, document_.line_of(at));
            select(document_, line.start, line.end);
            state_.gesture = {line, SelectionMode::Line};
        } else if (press.click_count == 2) {
            const text::CharRange word = word_at(document_.text(), at);
            select(document_, word.start, word.end);
            state_.gesture = {word, SelectionMode::Word};
        } else if (press.modifiers.alt) {
            state_.gesture = {std::nullopt, SelectionMode::Column};
            const doc::ColumnBlock corner = column_corner(press.position);
            select_column(document_, view_, layout_, corner);
        } else {
            select(document_, press.modifiers.shift ? document_.anchor : at, at);
            state_.gesture = {text::CharRange{document_.anchor, document_.anchor},
                              SelectionMode::Char};
        }
    }

    // As native fields do: a press outside the selection moves the caret there first, one
    // inside it keeps the selection for the menu's commands.
    ContextClick context_press(const input::PointerPress& press) {
        const text::CharIndex at = char_under(press.position);
        const text::CharIndex start = std::min(document_.anchor, document_.head);
        const text::CharIndex end = std::max(document_.anchor, document_.head);
        if (start == end || at < start || at > end) {
            view_.forget_x();
            document_.close_history();
            select(document_, at, at);
        }
        return {press.position, at};
    }

    void drag_to(input::Point p) {
        const text::CharIndex u = char_under(p);
        if (state_.gesture.mode == SelectionMode::Column) {
            doc::ColumnBlock block = column_corner(p);
            if (const std::optional<doc::ColumnBlock> started = view_.column_block(document_)) {
                block.anchor_line = started->anchor_line;
                block.anchor_x = started->anchor_x;
            }
            select_column(document_, view_, layout_, block);
            return;
        }
        const std::optional<text::CharRange> origin = state_.gesture.origin;
        if (!origin || state_.gesture.mode == SelectionMode::Char) {
            document_.head = u;
            return;
        }
        if (state_.gesture.mode == SelectionMode::Word) {
            const text::CharRange word = word_at(document_.text(), u);
            if (u < origin->start) {
                select(document_, origin->end, word.start);
            } else {
                select(document_, origin->start, std::max(word.end, origin->end));
            }
            return;
        }
        const text::CharRange line = line_with_break(document_, document_.line_of(u));
        if (line.start < origin->start) {
            select(document_, origin->end, line.start);
        } else {
            select(document_, origin->start, line.end);
        }
    }

private:
    text::CharIndex char_under(input::Point p) {
        return char_at_point(layout_, rows_, p, view_.scroll_x.value);
    }
    // A rectangle of no size at the pointer: its line and its x along it.
    doc::ColumnBlock column_corner(input::Point p) {
        const float x = p.x - layout_.geometry().text_left + view_.scroll_x.value;
        const std::optional<PointedRow> row = row_at_point(layout_, rows_, p);
        if (!row) {
            return {layout_.last_line(), text::Points(x), layout_.last_line(), text::Points(x)};
        }
        const text::Points along = column_x_at(layout_, row->line, row->range, x);
        return {row->line, along, row->line, along};
    }

    EditorState& state_;
    doc::Document& document_;
    doc::TabView& view_;
    TextLayout& layout_;
    std::span<const VisualRow> rows_;
};

} // namespace

void handle_pointer(EditorState& state, doc::Document& document, doc::TabView& view,
                    TextLayout& layout, std::span<const VisualRow> rows, const EditorStyle& style,
                    const EditorInput& input, InputOutcome& outcome) {
    if (input.frame == nullptr) {
        return;
    }
    if (!primary_held_as_frame_began(*input.frame)) {
        state.text_drag = false;
    }
    const Geometry& geometry = layout.geometry();
    Gestures gestures(state, document, view, layout, rows);
    // Moves of a held drag are applied once, at the latest position, before the next press or
    // release and at the end of the frame.
    std::optional<input::Point> dragged_to;
    const auto apply_drag = [&] {
        if (dragged_to) {
            gestures.drag_to(*dragged_to);
            dragged_to.reset();
            outcome.caret_activity = true;
        }
    };
    for (const input::InputEvent& event : input.frame->events) {
        if (const auto* press = std::get_if<input::PointerPress>(&event.data)) {
            if (press->button == input::PointerButton::Primary && input.pointer_over &&
                on_text(geometry, press->position)) {
                apply_drag();
                gestures.press(*press);
                state.text_drag = true;
                outcome.caret_activity = true;
            } else if (press->button == input::PointerButton::Secondary && input.pointer_over &&
                       on_text(geometry, press->position)) {
                apply_drag();
                outcome.context_click = gestures.context_press(*press);
                outcome.caret_activity = true;
            }
        } else if (const auto* move = std::get_if<input::PointerMove>(&event.data)) {
            if (state.text_drag) {
                dragged_to = move->position;
            }
        } else if (const auto* release = std::get_if<input::PointerRelease>(&event.data)) {
            if (release->button == input::PointerButton::Primary) {
                apply_drag();
                state.text_drag = false;
            }
        }
    }
    if (!input.frame->pointer.primary_down) {
        apply_drag();
        state.text_drag = false;
    }
    if (!state.text_drag) {
        return;
    }
    const input::Point pointer = input.frame->pointer.position;
    const AutoScroll scroll = auto_scroll_at(view, geometry, style, pointer);
    if (dragged_to || scroll.applies()) {
        dragged_to = pointer;
        apply_drag();
    }
    if (scroll.applies()) {
        scroll_by_rows(view, layout, scroll.rows);
        view.scroll_x += text::Points(scroll.sideways);
        outcome.repaint_now = true;
    }
}

} // namespace tovrin::editor
