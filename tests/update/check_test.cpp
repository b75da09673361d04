/*
 * Tests the rule that decides whether an automatic update check is due, from an on/off flag, the
 * last check's time and the current time. A table of times runs twice, with the flag on and off.
 */
#include "update/check.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>

namespace tovrin::update {
namespace {

struct DueCase {
    const char* name;
    std::int64_t last_check;
    std::int64_t now;
    bool due;
};

// Any recorded time, however far off (a hand-edited file), gives an answer by the rule and
// never one of an overflowed difference.
TEST(AutomaticCheck, DueOnceTheIntervalHasPassedWhateverTheValues) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t day = automatic_check_interval_seconds;
    // The comparison is strict: a gap of exactly day is not yet due, one second more is. From
    // lowest to highest the gap doesn't fit in a signed 64-bit integer.
    const std::array cases{
        DueCase{"just within the interval", 1'000'000, 1'000'000 + day, false},
        DueCase{"just past it", 1'000'000, 1'000'001 + day, true},
        DueCase{"never checked, the lowest value", lowest, 1'700'000'000, true},
        DueCase{"lowest value, lowest now", lowest, lowest, false},
        DueCase{"the widest gap", lowest, highest, true},
        DueCase{"a check in the future waits", highest, 1'700'000'000, false},
        DueCase{"the clock set back by a little", 1'700'000'000, 1'699'999'999, false},
    };
    for (const DueCase& c : cases) {
        EXPECT_EQ(automatic_check_due(true, c.last_check, c.now), c.due) << c.name;
        // With the flag off nothing is due, not even the rows that expect true above.
        EXPECT_FALSE(automatic_check_due(false, c.last_check, c.now)) << c.name;
    }
}

} // namespace
} // namespace tovrin::update
