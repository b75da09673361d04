/*
 * Works out the shape of both bars afresh from the geometry and the view's scroll position
 * whenever it is needed, so a bar keeps nothing but the starting point of its drag. Presses and
 * drags run the same arithmetic backwards, from a pointer position to top_line or scroll_x, and
 * painting derives the thumbs from those again. The two drags in EditorState are what lasts
 * between frames: handle_scrollbars starts and ends them, and painting reads the vertical one to
 * light its thumb.
 */
#include "editor/scrollbars.h"

#include "editor/pointer_button.h"

#include <algorithm>
#include <cmath>

namespace tovrin::editor {
namespace {

constexpr float min_thumb = 24;
constexpr float thumb_rounding = 4;

double last_index(const doc::Document& document) {
    return static_cast<double>(document.text().line_count().value - 1);
}

// Rounds half away from zero and keeps the line inside the text.
text::LineIndex line_at(double line, const doc::Document& document) {
    return text::LineIndex(
        static_cast<std::uint64_t>(std::clamp(std::round(line), 0.0, last_index(document))));
}

// A press level with the thumb but beside it is not on it, and so is handled as a press on the
// track.
bool on_thumb(const ScrollbarShape& bar, input::Point p) {
    return p.x >= bar.thumb.left && p.x <= bar.thumb.right && p.y >= bar.thumb.top &&
           p.y <= bar.thumb.bottom;
}

ScrollbarShape vertical_of(const doc::Document& document, const doc::TabView& view,
                           const Geometry& g) {
    return vertical_scrollbar(g, document.text().line_count(), view.top_line);
}

ScrollbarShape horizontal_of(const EditorState& state, const doc::Document& document,
                             const doc::TabView& view, const Geometry& g) {
    return horizontal_scrollbar(g, state.widest_row.of(document.doc_id()), view.scroll_x.value);
}

void press_vertical(EditorState& state, const doc::Document& document, doc::TabView& view,
                    const Geometry& g, input::Point p) {
    const ScrollbarShape bar = vertical_of(document, view, g);
    if (!on_thumb(bar, p)) {
        // A thumb that fills the track leaves nowhere to jump to and would make the division below
        // one by zero; no drag starts either.
        if (bar.free_length <= 0) {
            return;
        }
        const float f = std::clamp((p.y - bar.track_start - bar.thumb_length / 2) / bar.free_length,
                                   0.0f, 1.0f);
        view.top_line = line_at(f * last_index(document), document);
        // The old row counted within the old top line and means nothing in the new one.
        view.top_row = text::RowIndex(0);
    }
    // Recorded after the jump, so later moves are measured from the line jumped to.
    state.vertical_drag = {true, p.y, static_cast<double>(view.top_line.value)};
}

void drag_vertical(const ScrollbarDrag& drag, const doc::Document& document, doc::TabView& view,
                   const Geometry& g, input::Point p) {
    const ScrollbarShape bar = vertical_of(document, view, g);
    if (bar.free_length <= 0) {
        return;
    }
    // Measured from the start of the drag, not from the last move, so rounding to whole lines does
    // not add up. With 160 free and 101 lines, 16 down from the start is 16 / 160 * 100 = 10 lines
    // further.
    view.top_line = line_at(drag.start_position +
                                (p.y - drag.start_pointer) / bar.free_length * last_index(document),
                            document);
    view.top_row = text::RowIndex(0);
}

void press_horizontal(EditorState& state, const doc::Document& document, doc::TabView& view,
                      const Geometry& g, input::Point p) {
    const ScrollbarShape bar = horizontal_of(state, document, view, g);
    // Unlike a vertical press, one without room to move still records a drag; drag_horizontal then
    // leaves scroll_x alone for as long as there is no room.
    if (bar.free_length > 0 && !on_thumb(bar, p)) {
        const float f = std::clamp((p.x - bar.track_start - bar.thumb_length / 2) / bar.free_length,
                                   0.0f, 1.0f);
        view.scroll_x = text::Points(f * bar.max_scroll);
    }
    state.horizontal_drag = {true, p.x, view.scroll_x.value};
}

void drag_horizontal(const EditorState& state, const doc::Document& document, doc::TabView& view,
                     const Geometry& g, input::Point p) {
    const ScrollbarShape bar = horizontal_of(state, document, view, g);
    if (bar.free_length <= 0) {
        return;
    }
    const ScrollbarDrag& drag = state.horizontal_drag;
    // max_scroll comes from the shape built for this very move, as it can change during a drag
    // when the view is scrolled past the widest row.
    const double moved = (p.x - drag.start_pointer) / bar.free_length * bar.max_scroll;
    view.scroll_x = text::Points(static_cast<float>(
        std::clamp(drag.start_position + moved, 0.0, static_cast<double>(bar.max_scroll))));
}

} // namespace

ScrollbarShape vertical_scrollbar(const Geometry& g, text::LineIndex line_count,
                                  text::LineIndex top_line) {
    const Rect& r = g.editor;
    ScrollbarShape bar;
    bar.area = {r.right - scrollbar_strip, r.top, r.right, g.text_bottom};
    bar.track_start = r.top;
    const float length = g.text_bottom - r.top;
    // Half a screen counts as extra content below the text. With 90 lines and 20 visible rows the
    // total is 100 and the thumb takes 20 / 100 of the track.
    const auto half_screen = static_cast<double>(g.visible_rows / 2);
    const double total = std::max(1.0, static_cast<double>(line_count.value) + half_screen);
    const double share = std::min(1.0, g.visible_rows / total);
    // The outer min lets a track shorter than min_thumb shrink the thumb to its own length, so
    // free_length does not go below zero.
    bar.thumb_length = std::min(length, std::max(min_thumb, static_cast<float>(share * length)));
    bar.free_length = length - bar.thumb_length;
    const double last = static_cast<double>(line_count.value) - 1;
    const double p = last >= 1 ? static_cast<double>(top_line.value) / last : 0;
    const float top = r.top + static_cast<float>(p) * bar.free_length;
    bar.thumb = {r.right - 10, top, r.right - 2, top + bar.thumb_length};
    bar.thumb_shown =
        !(static_cast<double>(line_count.value) <= half_screen && top_line == text::LineIndex(0));
    return bar;
}

ScrollbarShape horizontal_scrollbar(const Geometry& g, float widest_row, float scroll_x) {
    const Rect& r = g.editor;
    const float content = 8 * g.space + widest_row;
    const float view = g.text_width();
    // A view scrolled past the widest row stretches the extent to its own right edge, which keeps
    // scroll_x within max_scroll. With content 500, view 400 and scroll_x 150 the extent is 550
    // and max_scroll 150, so the thumb sits at the end of its track.
    const float extent = std::max(content, view + scroll_x);
    ScrollbarShape bar;
    bar.max_scroll = std::max(0.0f, extent - view);
    bar.track_start = g.text_left - text_margin;
    bar.area = {bar.track_start, r.bottom - scrollbar_strip, g.text_right, r.bottom};
    const float length = g.text_right - bar.track_start;
    // The minimum is not limited by the track here, so free_length can be negative on a very short
    // one; the press and drag handlers test for that.
    bar.thumb_length = std::max(min_thumb, std::min(1.0f, view / extent) * length);
    bar.free_length = length - bar.thumb_length;
    const float left =
        bar.track_start + bar.free_length * (bar.max_scroll > 0 ? scroll_x / bar.max_scroll : 0.0f);
    bar.thumb = {left, r.bottom - 10, left + bar.thumb_length, r.bottom - 2};
    bar.thumb_shown = bar.max_scroll > 0;
    return bar;
}

void handle_scrollbars(EditorState& state, const doc::Document& document, doc::TabView& view,
                       const Geometry& g, bool word_wrap, bool pointer_over,
                       const input::InputFrame& frame) {
    // A drag left from an earlier frame must not go on when the button was already up, or plain
    // moves would scroll the view.
    if (!primary_held_as_frame_began(frame)) {
        state.vertical_drag.active = false;
        state.horizontal_drag.active = false;
    }
    for (const input::InputEvent& event : frame.events) {
        if (const auto* press = std::get_if<input::PointerPress>(&event.data)) {
            if (press->button != input::PointerButton::Primary || !pointer_over) {
                continue;
            }
            const input::Point p = press->position;
            // The shape is built anew for each event, since an earlier one in the same frame may
            // have scrolled the view. Where the two areas overlap, the vertical bar takes the
            // press.
            if (vertical_of(document, view, g).area.contains({p.x, p.y})) {
                press_vertical(state, document, view, g, p);
            } else if (!word_wrap &&
                       horizontal_of(state, document, view, g).area.contains({p.x, p.y})) {
                press_horizontal(state, document, view, g, p);
            }
        } else if (const auto* move = std::get_if<input::PointerMove>(&event.data)) {
            if (state.vertical_drag.active) {
                drag_vertical(state.vertical_drag, document, view, g, move->position);
            }
            if (state.horizontal_drag.active && !word_wrap) {
                drag_horizontal(state, document, view, g, move->position);
            }
        } else if (const auto* release = std::get_if<input::PointerRelease>(&event.data)) {
            if (release->button == input::PointerButton::Primary) {
                state.vertical_drag.active = false;
                state.horizontal_drag.active = false;
            }
        }
    }
}

void paint_scrollbars(PaintList& paint, const EditorState& state, const doc::Document& document,
                      const doc::TabView& view, const Geometry& g, bool word_wrap,
                      const EditorColours& colours, std::optional<input::Point> pointer) {
    const ScrollbarShape vertical = vertical_of(document, view, g);
    if (vertical.thumb_shown) {
        const bool lit = state.vertical_drag.active ||
                         (pointer && vertical.area.contains({pointer->x, pointer->y}));
        paint.add(FilledRect{vertical.thumb,
                             lit ? colours.current_line_number : colours.scrollbar_thumb,
                             thumb_rounding},
                  g.editor);
    }
    if (word_wrap) {
        return;
    }
    const ScrollbarShape horizontal = horizontal_of(state, document, view, g);
    if (horizontal.thumb_shown) {
        paint.add(FilledRect{horizontal.thumb, colours.scrollbar_thumb, thumb_rounding}, g.editor);
    }
}

} // namespace tovrin::editor
