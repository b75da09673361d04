// The wheel: Ctrl+wheel notches become a zoom request, Shift+wheel scrolls sideways while
// lines do not wrap, and every other turn scrolls the view by rows.

#include "editor/input_handling.h"
#include "editor/scrolling.h"

#include <algorithm>
#include <cmath>

namespace tovrin::editor {
namespace {

constexpr float rows_per_notch = 3;
constexpr float spaces_per_shift_notch = 4;

float rows_of(const input::WheelScroll& wheel, const Geometry& geometry) {
    switch (wheel.unit) {
    case input::WheelUnit::Points:
        return wheel.y / geometry.line_height;
    case input::WheelUnit::Lines:
        return wheel.y * rows_per_notch;
    case input::WheelUnit::Pages:
        // A page is as many rows as the geometry shows, so the distance follows the window's
        // height.
        return wheel.y * static_cast<float>(geometry.visible_rows);
    }
    return 0;
}

float sideways_points(const input::WheelScroll& wheel, const Geometry& geometry) {
    switch (wheel.unit) {
    case input::WheelUnit::Points:
        return wheel.x;
    case input::WheelUnit::Lines:
        return wheel.x * rows_per_notch * geometry.space;
    case input::WheelUnit::Pages:
        return wheel.x * geometry.text_width();
    }
    return 0;
}

// Positive points lower scroll_x, which stops at 0; no right-hand limit is applied here.
void scroll_sideways(doc::TabView& view, float points) {
    view.scroll_x = std::max(text::Points(0), view.scroll_x - text::Points(points));
}

} // namespace

void handle_wheel(doc::TabView& view, TextLayout& layout, const EditorStyle& style,
                  const EditorInput& input, InputOutcome& outcome) {
    if (input.frame == nullptr) {
        return;
    }
    const Geometry& geometry = layout.geometry();
    for (const input::InputEvent& event : input.frame->events) {
        const auto* wheel = std::get_if<input::WheelScroll>(&event.data);
        if (wheel == nullptr) {
            continue;
        }
        // Tested before Shift, so Ctrl+Shift also zooms and never scrolls.
        if (wheel->modifiers.ctrl) {
            // Only the sign of y counts: 2.5 adds 1, -0.3 adds -1 and 0 adds nothing. Events of
            // one frame add up.
            outcome.zoom_request += (wheel->y > 0) - (wheel->y < 0);
            continue;
        }
        const float rows = rows_of(*wheel, geometry);
        // This branch reads only the vertical turn. With word wrap on, Shift is ignored and the
        // event scrolls by rows below.
        if (wheel->modifiers.shift && !style.word_wrap) {
            // A notch of three rows moves four space widths.
            scroll_sideways(view,
                            rows * (spaces_per_shift_notch / rows_per_notch) * geometry.space);
            continue;
        }
        // No continue follows, because one event can carry both directions and its vertical part
        // still has to be applied.
        if (!style.word_wrap && wheel->x != 0) {
            scroll_sideways(view, sideways_points(*wheel, geometry));
        }
        // The sign flips here: y = 1 in Lines is 3 rows and is passed on as -3. lround takes the
        // nearest whole row, halves away from zero.
        scroll_by_rows(view, layout, text::RowDelta(-std::lround(rows)));
    }
}

} // namespace tovrin::editor
