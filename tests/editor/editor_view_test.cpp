/*
 * Runs the whole editor through show_editor, one frame at a time, and checks its result: the
 * shapes painted, whether it has the keyboard, when it wants the next repaint and where text input
 * takes place. The fixture owns what lasts between frames, so a test sets a field, calls show()
 * with that frame's events and compares. Time stands still unless a test adds to input.now. Tests
 * of blinking set the last caret activity to that time first, since the blink is counted from it.
 */
#include "editor/editor_view.h"
#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace std::chrono_literals;
using test::FixedMetrics;

// The editor at 0..300 x 0..112 without line numbers: text from 10, rows 20 high.
struct ViewFixture {
    FixedMetrics metrics;
    EditorState state;
    EditorStyle style;
    // Must stay declared before view, which is built from it: members are initialised in the order
    // of declaration.
    doc::Document document;
    doc::TabView view;
    input::InputFrame frame;
    EditorInput input;

    explicit ViewFixture(std::string text) : document(0, std::move(text)), view(document) {
        style.line_numbers = false;
        style.colours = editor_colours(true);
        // Points into this same fixture, so a copy of it would go on reading the events and focus
        // of the first one.
        input.frame = &frame;
        input.area = {0, 0, 300, 112};
        input.pointer_over = true;
        // A fixed clock in place of the real one, so the blink tests give the same answer on each
        // run.
        input.now = std::chrono::steady_clock::time_point(100s);
    }

    // Replaces the events of the frame before, so none is handled twice; a call without events is
    // an idle frame. State, document and view stay as the last frame left them.
    EditorResult show(std::vector<input::InputEventData> events = {}) {
        frame.events.clear();
        for (input::InputEventData& event : events) {
            frame.events.push_back({std::move(event)});
        }
        return show_editor(state, document, view, style, metrics, input, {}, std::nullopt);
    }

    // Finds carets as well as backgrounds and highlights, because show_editor paints its carets as
    // filled rectangles in the caret's colour.
    std::vector<FilledRect> rects(const EditorResult& result, Rgba colour) const {
        std::vector<FilledRect> found;
        for (const PaintItem& item : result.paint.items) {
            if (const auto* rect = std::get_if<FilledRect>(&item.shape);
                rect && rect->colour == colour) {
                found.push_back(*rect);
            }
        }
        return found;
    }
};

input::PointerPress press_at(float x, float y) {
    input::PointerPress press;
    press.position = {x, y};
    return press;
}

// A click on another widget (outside the editor) leaves the keyboard with the editor; only a
// field or a menu that has it takes it away.
TEST(ShowEditor, HasTheKeyboardUnlessAFieldOrAMenuHasIt) {
    // No focus was asked for, yet the editor has the keyboard. The press at x 400 lies outside the
    // area, which ends at 300, and the letter that follows it in the same frame is still typed.
    ViewFixture v("abc");
    EXPECT_TRUE(v.show({press_at(400, 50)}).focused) << "a press outside the editor";
    EXPECT_EQ(v.show({press_at(400, 50), input::TextInput{"x"}}).text_changed, true);
    v.input.focus_taken_elsewhere = true;
    EXPECT_FALSE(v.show({input::TextInput{"y"}}).focused);
    EXPECT_EQ(v.document.text().to_string(), "xabc");
    v.input.focus_taken_elsewhere = false;
    // Once the flag is cleared the keyboard comes back by itself, with no click and no request.
    EXPECT_TRUE(v.show().focused);
}

TEST(ShowEditor, TheFocusedCaretBlinksAndAsksForARepaint) {
    ViewFixture v("abc");
    v.state.request_focus();
    v.state.last_caret_activity = v.input.now;
    const EditorResult shown = v.show();
    const auto carets = v.rects(shown, v.style.colours.caret);
    ASSERT_EQ(carets.size(), 1u);
    // The caret stands at x 10 and is painted from half a point left of it, 1.6 wide. The
    // rectangle for the input method below is one point wide and starts at 10 itself.
    EXPECT_EQ(carets[0].rect, (Rect{9.5f, 0, 11.1f, 20}));
    EXPECT_EQ(shown.repaint_after, std::chrono::milliseconds(600)) << "when it first hides";
    EXPECT_EQ(shown.ime_input_rect, (Rect{10, 0, 288, 100}));
    EXPECT_EQ(shown.ime_cursor_rect, (Rect{10, 0, 11, 20}));

    // 700 is past the first change at 600 and well before the next.
    v.input.now += 700ms;
    EXPECT_TRUE(v.rects(v.show(), v.style.colours.caret).empty()) << "blinked off";
}

TEST(ShowEditor, AColumnSelectionsCaretsOnScreenBlinkWithTheFirstOneOffScreen) {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += "ab\n";
    }
    ViewFixture v(text);
    doc::ExtraRanges extra;
    for (std::uint64_t line = 0; line < 19; ++line) {
        extra.push_back({text::CharIndex(line * 3 + 1), text::CharIndex(line * 3 + 1)});
    }
    v.document.select({text::CharIndex(19 * 3 + 1), text::CharIndex(19 * 3 + 1)}, extra);
    v.state.request_focus();
    v.state.last_caret_activity = v.input.now;
    const EditorResult shown = v.show();
    const auto carets = v.rects(shown, v.style.colours.caret);
    ASSERT_EQ(carets.size(), 5u) << "the rows on screen, lines 0 to 4";
    for (std::size_t i = 0; i < carets.size(); ++i) {
        // One column in from the text's edge at 10 is 20, and the caret starts half a point before
        // that; rows are 20 high.
        EXPECT_EQ(carets[i].rect, (Rect{19.5f, 20.0f * i, 21.1f, 20.0f * i + 20}));
    }
    EXPECT_EQ(shown.repaint_after, std::chrono::milliseconds(600));
    v.input.now += 700ms;
    EXPECT_TRUE(v.rects(v.show(), v.style.colours.caret).empty()) << "blinked off";
}

TEST(ShowEditor, NoCaretNorBlinkWhileTheWindowLacksTheFocusNorAfterTheTimeout) {
    ViewFixture v("abc");
    v.style.caret_blink_timing.stop_after = 5s;
    v.state.request_focus();
    v.state.last_caret_activity = v.input.now;
    // This is the focus of the window as a whole; the result's own focused tells which part inside
    // the window gets the keys, and stays true.
    v.frame.focused = false;
    EditorResult shown = v.show();
    EXPECT_TRUE(v.rects(shown, v.style.colours.caret).empty());
    EXPECT_EQ(shown.repaint_after, std::nullopt);
    EXPECT_TRUE(shown.focused) << "the editor keeps the keyboard within the window";

    // Back in the window, the caret shows at once, whatever the time since it last moved.
    v.input.now += 20s;
    v.frame.focused = true;
    // Twenty seconds is well past the stop at five, when a caret no longer asks for repaints. A
    // wait of 600 therefore shows that the focus event started the count again.
    shown = v.show({input::FocusChange{true}});
    EXPECT_EQ(v.rects(shown, v.style.colours.caret).size(), 1u);
    EXPECT_EQ(shown.repaint_after, std::chrono::milliseconds(600));

    // Exactly five seconds after the return: the limit itself already counts as stopped, with the
    // caret left showing.
    v.input.now += 5s;
    shown = v.show();
    EXPECT_EQ(v.rects(shown, v.style.colours.caret).size(), 1u) << "shown for good";
    EXPECT_EQ(shown.repaint_after, std::nullopt);
}

TEST(ShowEditor, TypingResetsTheCaretActivityAndReportsTheChange) {
    ViewFixture v("abc");
    v.state.request_focus();
    v.show();
    const EditorResult typed = v.show({input::TextInput{"x"}});
    EXPECT_TRUE(typed.text_changed);
    EXPECT_EQ(v.document.text().to_string(), "xabc");
    EXPECT_EQ(v.state.last_caret_activity, v.input.now);
}

TEST(ShowEditor, DisabledItPaintsButTakesNoInputAndShowsNoCaret) {
    ViewFixture v("abc");
    v.state.request_focus();
    // The focus request is taken up while the editor is still enabled, so what the next frame
    // leaves out comes from disabling it.
    v.show();
    v.input.enabled = false;
    const EditorResult shown = v.show({input::TextInput{"x"}});
    EXPECT_EQ(v.document.text().to_string(), "abc");
    EXPECT_TRUE(v.rects(shown, v.style.colours.caret).empty());
    EXPECT_EQ(v.rects(shown, v.style.colours.background).size(), 1u);
    EXPECT_FALSE(shown.ime_input_rect);
}

TEST(ShowEditor, TheCompositionIsPaintedAtTheCaretWhichMovesPastIt) {
    ViewFixture v("abc");
    v.state.request_focus();
    v.state.last_caret_activity = v.input.now;
    v.document.head = v.document.anchor = text::CharIndex(1);
    v.state.composition = "xy";
    const EditorResult shown = v.show();
    const auto boxes = v.rects(shown, v.style.colours.background);
    // The first box is the editor's own background. The second, in the same colour, hides the text
    // under the composition: it starts at 20, after the a, and is two characters wide.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].rect, (Rect{20, 0, 40, 20}));
    bool underlined = false;
    for (const PaintItem& item : shown.paint.items) {
        if (const auto* line = std::get_if<LineSegment>(&item.shape)) {
            // Each line segment overwrites the answer, so the last one in the list decides: it has
            // to be the underline, one point above the bottom of the row.
            underlined = line->from == Vec2{20, 19} && line->to == Vec2{40, 19};
        }
    }
    EXPECT_TRUE(underlined);
    EXPECT_EQ(v.rects(shown, v.style.colours.caret)[0].rect.left, 39.5f);
}

TEST(ShowEditor, AChangedFontFamilyBreaksTheRowsAgain) {
    ViewFixture v(std::string(30, 'a'));
    v.style.word_wrap = true;
    v.style.font_family = "Narrow";
    v.input.area = {0, 0, 132, 100};
    v.show();
    ASSERT_EQ(v.state.wrap.find(text::LineIndex(0))->known().size(), 3u);
    // The test font knows no family names, so its widths are changed by hand along with the name.
    // At 20 wide five letters fit a row, which makes six; rows kept from before would still be
    // three.
    v.metrics.wide = {U'a'};
    v.style.font_family = "Wide";
    v.show();
    EXPECT_EQ(v.state.wrap.find(text::LineIndex(0))->known().size(), 6u);
}

} // namespace
} // namespace tovrin::editor
