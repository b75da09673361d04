/*
 * Checks the shape, painting and pointer handling of the editor's two scrollbars. Most tests send
 * events through handle, which first makes a frame so that the geometry is current, and then read
 * the scroll position and the drag state. Drag state lives in the editor state between frames, so
 * one frame can start a drag and a later one continue or end it. The horizontal bar also depends
 * on the widest row recorded for the current document and font.
 */
#include "editor/scrollbars.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using test::LayoutFixture;

// A text of `count` empty lines, which has one break fewer than lines. `count` must be at least 1:
// for 0 the size would wrap round to a huge value.
std::string lines(int count) {
    std::string text(static_cast<std::size_t>(count - 1), '\n');
    return text;
}

// Without wrap: the bar runs from 0 to 100, five rows are visible.
constexpr Rect area{0, 0, 300, 112};

// The button's state after the frame follows its last press or release.
input::InputFrame pointer_events(std::initializer_list<input::InputEventData> events) {
    // A move leaves primary_down alone, so a frame of moves reads as one with the button up. The
    // tests of an unseen release rely on this, and a test that wants a drag to go on across frames
    // sets the flag itself.
    input::InputFrame frame;
    for (const input::InputEventData& event : events) {
        frame.events.push_back({event});
        if (std::holds_alternative<input::PointerPress>(event)) {
            frame.pointer.primary_down = true;
        } else if (std::holds_alternative<input::PointerRelease>(event)) {
            frame.pointer.primary_down = false;
        }
    }
    return frame;
}

input::PointerPress press(float x, float y) {
    input::PointerPress event;
    event.position = {x, y};
    return event;
}
input::PointerMove move(float x, float y) {
    input::PointerMove event;
    event.position = {x, y};
    return event;
}
input::PointerRelease release(float x, float y) {
    input::PointerRelease event;
    event.position = {x, y};
    return event;
}

void handle(LayoutFixture& f, const input::InputFrame& frame, bool pointer_over = true) {
    f.frame();
    handle_scrollbars(f.state, f.document, f.view, f.geometry, f.style.word_wrap, pointer_over,
                      frame);
}

TEST(VerticalScrollbar, ShowsNoThumbForHalfAScreenOfLinesAtTheTop) {
    struct Case {
        int lines;
        std::uint64_t top;
        bool shown;
    };
    // Five rows are visible, so half a screen is 2.5 lines: 2 lines show no thumb and 3 do. Once
    // the view has left the top, the thumb appears even for 2 lines.
    for (const Case& c : {Case{2, 0, false}, Case{3, 0, true}, Case{2, 1, true}}) {
        LayoutFixture f(lines(c.lines), false, area);
        f.frame();
        EXPECT_EQ(vertical_scrollbar(f.geometry, text::LineIndex(c.lines), text::LineIndex(c.top))
                      .thumb_shown,
                  c.shown)
            << c.lines << " lines, top " << c.top;
    }
}

TEST(VerticalScrollbar, ThumbIsProportionalInLinesAndAtLeast24Long) {
    LayoutFixture f(lines(10), false, area);
    f.frame();
    // total = 10 + 2, so the thumb is 5/12 of the track.
    const ScrollbarShape bar =
        vertical_scrollbar(f.geometry, text::LineIndex(10), text::LineIndex(9));
    // The track is 100 long, so the thumb is 100 * 5 / 12, about 41.7. With the last line on top
    // it sits at the very end of its free length. For 1000 lines the same ratio would give about
    // half a point, which the minimum of 24 replaces.
    EXPECT_FLOAT_EQ(bar.thumb_length, 500.0f / 12);
    EXPECT_EQ(bar.thumb, (Rect{290, bar.free_length, 298, 100}));
    EXPECT_EQ(
        vertical_scrollbar(f.geometry, text::LineIndex(1000), text::LineIndex(0)).thumb_length, 24);
}

TEST(VerticalScrollbar, TrackPressesJumpWithRoundingHalfAwayFromZero) {
    struct Case {
        float y;
        std::uint64_t top;
    };
    // 102 lines: the thumb is 24, the free length 76; the middle of the track is line 50.5.
    for (const Case& c : {Case{99.5f, 101}, Case{50, 51}, Case{5, 0}}) {
        LayoutFixture f(lines(102), false, area);
        f.view.top_row = text::RowIndex(0);
        f.view.top_line = text::LineIndex(c.y < 20 ? 60 : 0);
        handle(f, pointer_events({press(295, c.y)}));
        EXPECT_EQ(f.view.top_line, text::LineIndex(c.top)) << c.y;
        EXPECT_TRUE(f.state.vertical_drag.active);
    }
}

TEST(VerticalScrollbar, DraggingTheThumbByTheFreeLengthGoesFromFirstToLastLine) {
    LayoutFixture f(lines(102), false, area);
    // The drag is measured from where the thumb was grabbed: 38 of the free 76 is half of 101
    // lines, 50.5, rounded to 51.
    handle(f, pointer_events({press(295, 10), move(295, 10 + 38)}));
    EXPECT_EQ(f.view.top_line, text::LineIndex(51));
    // The button is up at the end of this frame, but its release is among the events, so the move
    // before it still counts.
    handle(f, pointer_events({move(295, 10 + 76), release(295, 86)}));
    EXPECT_EQ(f.view.top_line, text::LineIndex(101));
    EXPECT_FALSE(f.state.vertical_drag.active);
    handle(f, pointer_events({move(295, 10)}));
    EXPECT_EQ(f.view.top_line, text::LineIndex(101)) << "a released bar does not follow";
}

TEST(Scrollbars, ADragEndsWhenTheButtonIsUpThoughItsReleaseWasNotSeen) {
    // A release while a dialog held the editor's input never reaches the bars.
    LayoutFixture f(lines(102), false, area);
    f.frame(); // the first frame picks the font, which starts the widths over
    f.state.widest_row.widen(f.document.doc_id(), 478);
    handle(f, pointer_events({press(295, 10)}));
    ASSERT_TRUE(f.state.vertical_drag.active);
    handle(f, pointer_events({move(295, 60)}));
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));
    EXPECT_FALSE(f.state.vertical_drag.active);

    handle(f, pointer_events({press(5, 105)}));
    ASSERT_TRUE(f.state.horizontal_drag.active);
    handle(f, pointer_events({move(200, 105)}));
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
    EXPECT_FALSE(f.state.horizontal_drag.active);
}

TEST(Scrollbars, APressOnAWindowAboveTheBarsIsNotTheirs) {
    // A menu lying over the strips: its click must not jump the view.
    LayoutFixture f(lines(102), false, area);
    f.frame();
    f.state.widest_row.widen(f.document.doc_id(), 478);
    // Both presses lie on the tracks near their ends and would scroll the view if the pointer were
    // over the editor.
    handle(f, pointer_events({press(295, 90), press(287, 105)}), false);
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
    EXPECT_FALSE(f.state.vertical_drag.active);
    EXPECT_FALSE(f.state.horizontal_drag.active);

    handle(f, pointer_events({press(295, 10)}));
    // The button has to be marked as held by hand, or the drag would end for that reason. Being
    // over the editor matters for starting a drag, not for continuing one.
    input::InputFrame held = pointer_events({move(295, 10 + 76)});
    held.pointer.primary_down = true;
    handle(f, held, false);
    EXPECT_EQ(f.view.top_line, text::LineIndex(101)) << "a drag goes on off the editor";
}

TEST(VerticalScrollbar, WithoutFreeLengthAPressDoesNothing) {
    LayoutFixture f(lines(2), false, area);
    f.view.top_line = text::LineIndex(1);
    // The thumb fills the track; the strip beside it is track only.
    handle(f, pointer_events({press(299, 99)}));
    // With no distance for the thumb to travel, a press cannot be turned into a line, so the view
    // keeps its place and no drag starts.
    EXPECT_EQ(f.view.top_line, text::LineIndex(1));
    EXPECT_FALSE(f.state.vertical_drag.active);
}

TEST(HorizontalScrollbar, ItsExtentComesFromTheWidestRowEverMeasured) {
    LayoutFixture f("x", false, area);
    f.frame();
    // The text area is 10..288: 278 wide; the content is 8 spaces plus the widest row.
    EXPECT_FALSE(horizontal_scrollbar(f.geometry, 198, 0).thumb_shown);
    // The content is 80 + 478 = 558 wide. A widest row of 198 makes exactly 278, which fits the
    // text area and needs no thumb.
    const ScrollbarShape bar = horizontal_scrollbar(f.geometry, 478, 0);
    EXPECT_TRUE(bar.thumb_shown);
    EXPECT_EQ(bar.max_scroll, 558 - 278);
    EXPECT_FLOAT_EQ(bar.thumb_length, 278.0f / 558 * 288);
    EXPECT_EQ(bar.thumb.top, 102);
    EXPECT_EQ(bar.thumb.bottom, 110);
}

// The widest row belongs to the document it was measured in, and to the font it was measured
// with.
TEST(HorizontalScrollbar, FollowsTheCurrentDocumentOnly) {
    LayoutFixture f("x", false, area);
    f.frame();
    f.state.widest_row.widen(f.document.doc_id(), 478);
    // Makes a frame first, so the font is in use before the widths are read. The single line shows
    // no vertical thumb, so the count is that of the horizontal one.
    const auto drawn = [&f] {
        f.frame();
        PaintList paint;
        paint_scrollbars(paint, f.state, f.document, f.view, f.geometry, false, f.style.colours,
                         std::nullopt);
        return paint.items.size();
    };
    ASSERT_EQ(drawn(), 1u) << "the horizontal thumb alone";
    doc::Document long_one = std::exchange(f.document, doc::Document(0, "x"));
    EXPECT_EQ(drawn(), 0u) << "a short document after a long one";
    f.document = std::move(long_one);
    // The width is recorded again for the returned document, so that the missing thumb below is
    // due to forget_font and not to the change of document.
    f.state.widest_row.widen(f.document.doc_id(), 478);
    f.state.forget_font();
    EXPECT_EQ(drawn(), 0u) << "widths measured with another font";
}

TEST(HorizontalScrollbar, TrackPressesJumpAndDragsStayWithinTheExtent) {
    LayoutFixture f("x", false, area);
    f.frame();
    f.state.widest_row.widen(f.document.doc_id(), 478);
    // Centring the thumb on 287 would push it past the end of the track, so the scroll stops at
    // the greatest offset, 558 - 278 = 280. The press also starts the drag that the next frame
    // continues.
    handle(f, pointer_events({press(287, 105)}));
    EXPECT_EQ(f.view.scroll_x, text::Points(280)) << "the track's end";
    handle(f, pointer_events({move(0, 105), release(0, 105)}));
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
}

TEST(HorizontalScrollbar, WithWordWrapThereIsNone) {
    LayoutFixture f("x", true, {0, 0, 300, 100});
    f.frame();
    // The recorded width is far beyond the text area, so it is the word wrap that keeps the bar
    // away and not a narrow text.
    f.state.widest_row.widen(f.document.doc_id(), 5000);
    handle(f, pointer_events({press(100, 95), move(200, 95)}));
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
    EXPECT_FALSE(f.state.horizontal_drag.active);
    PaintList paint;
    paint_scrollbars(paint, f.state, f.document, f.view, f.geometry, true, f.style.colours,
                     std::nullopt);
    EXPECT_TRUE(paint.items.empty()) << "one line shows no vertical thumb either";
}

TEST(Scrollbars, TheVerticalThumbLightsWhileHoveredAndBothAreRounded) {
    LayoutFixture f(lines(50), false, area);
    f.style.colours = editor_colours(false);
    f.frame();
    f.state.widest_row.widen(f.document.doc_id(), 1000);
    PaintList paint;
    // The thumb is 24 long and at the top, so the pointer at y = 50 is below it: hovering the
    // strip is enough to light the thumb.
    paint_scrollbars(paint, f.state, f.document, f.view, f.geometry, false, f.style.colours,
                     input::Point{295, 50});
    ASSERT_EQ(paint.items.size(), 2u);
    const auto& vertical = std::get<FilledRect>(paint.items[0].shape);
    EXPECT_EQ(vertical.colour, f.style.colours.current_line_number);
    EXPECT_EQ(vertical.rounding, 4);
    const auto& horizontal = std::get<FilledRect>(paint.items[1].shape);
    EXPECT_EQ(horizontal.colour, f.style.colours.scrollbar_thumb);
    EXPECT_EQ(horizontal.rounding, 4);
}

} // namespace
} // namespace tovrin::editor
