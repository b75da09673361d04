/*
 * Checks how wheel events become row scrolling, sideways scrolling or a zoom request. Each test
 * hands a list of events to an InputFixture in one call and then reads the view, which keeps the
 * sum of their effects. Unit, modifiers and word wrap decide which way an event goes and how far.
 */
#include "input_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::editor {
namespace {

using namespace test;

std::string many_lines() {
    std::string text = "|";
    for (int i = 0; i < 100; ++i) {
        text += "0123456789012345678901234567890\n";
    }
    return text;
}

// Negative values move on through the text: y below 0 scrolls down, x below 0 scrolls right.
input::WheelScroll wheel(float y, input::WheelUnit unit = input::WheelUnit::Lines,
                         input::Modifiers modifiers = {}, float x = 0) {
    return {.x = x, .y = y, .unit = unit, .position = {}, .modifiers = modifiers};
}

// The request fits events counted by direction, not amount: up, up, down and no vertical movement
// give 1, where adding the amounts would give a negative sum. The last event has only an x and
// must not scroll sideways either.
TEST(Wheel, CtrlNotchesOnlyCountTowardsAZoomStep) {
    InputFixture f(many_lines());
    const InputOutcome outcome = f.wheel(
        {wheel(1, input::WheelUnit::Lines, ctrl), wheel(0.2f, input::WheelUnit::Points, ctrl),
         wheel(-3, input::WheelUnit::Lines, ctrl), wheel(0, input::WheelUnit::Lines, ctrl, -1)});
    EXPECT_EQ(outcome.zoom_request, 1);
    EXPECT_EQ(f.view.top_line, text::LineIndex());
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
}

struct WheelCase {
    const char* name;
    input::WheelScroll scroll;
    std::uint64_t top_line;
    float scroll_x;
};

TEST(Wheel, ScrollsRowsByItsUnitAndSidewaysWithShiftOrItsOwnX) {
    // Rows 20 high, spaces 10 wide, four rows visible, text 110 wide.
    const WheelCase cases[] = {
        {"a notch is three rows", wheel(-1), 3, 0},
        {"points by the row height, rounded", wheel(-50, input::WheelUnit::Points), 3, 0},
        {"a page is the visible rows", wheel(-1, input::WheelUnit::Pages), 4, 0},
        {"Shift: four spaces a notch", wheel(-2, input::WheelUnit::Lines, shift), 0, 80},
        {"x in lines: three spaces", wheel(-1, input::WheelUnit::Lines, {}, -1), 3, 30},
        {"x in points", wheel(0, input::WheelUnit::Points, {}, -15), 0, 15},
        {"x in pages: the text width", wheel(0, input::WheelUnit::Pages, {}, -1), 0, 110},
    };
    // A new fixture per case keeps the distances from adding up. The 50 points are 2.5 rows and
    // round to 3.
    for (const WheelCase& c : cases) {
        InputFixture f(many_lines());
        f.view.top_line = text::LineIndex(0);
        f.wheel({c.scroll});
        EXPECT_EQ(f.view.top_line, text::LineIndex(c.top_line)) << c.name;
        EXPECT_EQ(f.view.scroll_x, text::Points(c.scroll_x)) << c.name;
    }
}

// Two notches up take six rows from 10. Shift asks for 40 points back from 25 and stops at 0,
// where the last event has to leave it.
TEST(Wheel, ScrollsBackUpAndNeverLeftOfTheTextStart) {
    InputFixture f(many_lines());
    f.view.top_line = text::LineIndex(10);
    f.view.scroll_x = text::Points(25);
    f.wheel({wheel(2), wheel(1, input::WheelUnit::Lines, shift),
             wheel(0, input::WheelUnit::Lines, {}, 1)});
    EXPECT_EQ(f.view.top_line, text::LineIndex(4));
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
}

TEST(Wheel, WithWrapOnShiftScrollsVerticallyAndXIsIgnored) {
    InputFixture f(many_lines(), true);
    f.wheel({wheel(-1, input::WheelUnit::Lines, shift), wheel(0, input::WheelUnit::Lines, {}, -1)});
    EXPECT_EQ(f.view.scroll_x, text::Points(0));
    // Lines of 32 characters wrap into rows of 10, 10, 10 and 2.
    EXPECT_EQ(f.view.top_line, text::LineIndex(0));
    EXPECT_EQ(f.view.top_row, text::RowIndex(3));
}

} // namespace
} // namespace tovrin::editor
