/*
 * Checks single zoom steps: from a step to its neighbour, from between two steps to the nearer end
 * on that side (105 goes to 110 or 100), and no move beyond 10 or 500.
 */
#include "fonts/zoom_steps.h"

#include <gtest/gtest.h>

namespace tovrin::fonts {
namespace {

struct ZoomCase {
    std::uint32_t from;
    std::uint32_t in;
    std::uint32_t out;
};

TEST(ZoomSteps, StepToTheNeighbouringStepsAndStopAtTheEnds) {
    const ZoomCase cases[] = {
        {100, 110, 90}, {110, 125, 100}, {105, 110, 100}, {101, 110, 100}, {10, 25, 10},
        {12, 25, 10},   {500, 500, 400}, {499, 500, 400}, {67, 75, 50},    {66, 67, 50},
    };
    for (const ZoomCase& c : cases) {
        EXPECT_EQ(zoom_in(c.from), c.in) << "zoom in from " << c.from;
        EXPECT_EQ(zoom_out(c.from), c.out) << "zoom out from " << c.from;
    }
}

} // namespace
} // namespace tovrin::fonts
