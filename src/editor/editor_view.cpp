#include "editor/editor_view.h"

#include "editor/editor_paint.h"
#include "editor/input_handling.h"
#include "editor/scrollbars.h"
#include "editor/scrolling.h"
#include "editor/text_layout.h"
#include "editor/visible_rows.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

// The characters of rows left to break (after an edit early in a long wrapped line) that one
// frame breaks on, a few milliseconds' work; the frames that follow go on until all are known.
constexpr std::int64_t rows_to_break_per_frame = 1 << 20;

// Tests the right and bottom edges only, so callers pair it with editor.contains. With word wrap
// there is no horizontal strip, and the bottom 12 points belong to the text.
bool on_a_scrollbar(const Geometry& g, bool word_wrap, Vec2 p) {
    const Rect& r = g.editor;
    const bool vertical = p.x >= r.right - scrollbar_strip;
    const bool horizontal = !word_wrap && p.y >= r.bottom - scrollbar_strip;
    return vertical || horizontal;
}

} // namespace

EditorResult show_editor(EditorState& state, doc::Document& document, doc::TabView& view,
                         const EditorStyle& style, GlyphMetrics& metrics, const EditorInput& input,
                         std::span<const text::CharRange> matches,
                         std::optional<text::CharRange> current_match) {
    static const input::InputFrame no_input;
    const input::InputFrame& frame = input.frame != nullptr ? *input.frame : no_input;
    EditorResult result;
    result.paint.font_size = style.font_size;

    state.use_font(style.font_family, style.font_size, metrics);
    if (style.word_wrap) {
        view.scroll_x = text::Points(0);
    }
    const Geometry g =
        frame_geometry(state.widths, style, input.area, document.text().line_count());
    TextLayout layout(document, style, g, state);

    InputOutcome outcome;
    if (input.enabled) {
        // A request wins over a field that had the keyboard in the last frame (the window
        // takes it from the field): a dialog's field answered with Enter still counts as
        // holding it in the frame that follows.
        const bool requested = state.take_focus_request();
        state.focused = requested || !input.focus_taken_elsewhere;
        if (state.focused) {
            handle_keyboard_events(state, document, view, layout, style, input, outcome);
        }
        if (input.pointer_over) {
            handle_wheel(view, layout, style, input, outcome);
        }
    }
    clamp_top(view, layout);
    bring_caret_into_view(document, view, layout);
    const std::vector<VisualRow> rows = lay_out_visible_rows(view, layout);
    if (input.enabled) {
        handle_pointer(state, document, view, layout, rows, style, input, outcome);
        handle_scrollbars(state, document, view, g, style.word_wrap, input.pointer_over, frame);
    }
    // The caret shows at once when the window comes back, as after any caret activity.
    const bool window_regained =
        std::ranges::any_of(frame.events, [](const input::InputEvent& event) {
            const auto* change = std::get_if<input::FocusChange>(&event.data);
            return change != nullptr && change->focused;
        });
    if (outcome.caret_activity || window_regained) {
        state.last_caret_activity = input.now;
    }

    const PaintRequest request{document,         style, rows, matches, current_match, view.scroll_x,
                               &input.misspelled};
    std::optional<CaretSpot> caret = paint_rows(result.paint, state, layout, request);
    if (caret && !state.composition.empty()) {
        caret = paint_composition(result.paint, state, layout, style, *caret);
    }
    const bool focused = state.focused && input.enabled;
    // In a window without the keyboard there is no caret, and no blink to wake the window for.
    const bool caret_shown = focused && frame.focused.value_or(true);
    const std::chrono::duration<double> since = input.now - state.last_caret_activity;
    // A column selection's carets on screen show whether or not the first one is.
    if (caret_shown && caret_visible(style.caret_blink, style.caret_blink_timing, since)) {
        if (caret) {
            paint_caret(result.paint, g, style.colours, *caret);
        }
        for (const CaretSpot spot : extra_carets(layout, document, rows, view.scroll_x)) {
            paint_caret(result.paint, g, style.colours, spot);
        }
    }
    if (caret_shown) {
        result.repaint_after =
            next_blink_change(style.caret_blink, style.caret_blink_timing, since);
    }
    if (focused) {
        result.ime_input_rect = g.text_area();
        const CaretSpot spot = caret.value_or(CaretSpot{g.text_left, g.editor.top});
        result.ime_cursor_rect = Rect{spot.x, spot.top, spot.x + 1, spot.top + g.line_height};
    }
    const std::optional<input::Point> pointer =
        input.pointer_over ? std::optional<input::Point>(frame.pointer.position) : std::nullopt;
    paint_scrollbars(result.paint, state, document, view, g, style.word_wrap, style.colours,
                     pointer);
    const bool rows_left = layout.break_incomplete_rows(rows_to_break_per_frame);

    const Vec2 at{frame.pointer.position.x, frame.pointer.position.y};
    result.hovered = input.pointer_over && input.enabled && g.editor.contains(at) &&
                     !on_a_scrollbar(g, style.word_wrap, at);
    result.zoom_request = outcome.zoom_request;
    result.focused = state.focused;
    result.text_changed = outcome.text_changed;
    result.repaint_now = outcome.repaint_now || rows_left;
    result.context_click = outcome.context_click;
    return result;
}

} // namespace tovrin::editor
