/*
 * Checks the text made from a local time and how its insertion into a document fits the undo
 * history. A fixed time goes through the formatter and the insertion, so the expected strings are
 * exact. Only the last test reads the real clock, and it can check no more than ranges.
 */
#include "../editor/marked_text.h"
#include "linetools/time_date.h"

#include <gtest/gtest.h>

namespace tovrin::linetools {
namespace {

using editor::test::marked_document;
using editor::test::marked_text;

// Month, day, hour and minute are single digits, so each needs a padding zero, and they all
// differ, so two swapped fields would show.
constexpr platform::LocalTime morning{.year = 2026, .month = 2, .day = 3, .hour = 9, .minute = 7};

TEST(TimeDate, PadsEveryField) {
    EXPECT_EQ(format_time_date(morning), "09:07 03.02.2026");
    EXPECT_EQ(format_time_date({.year = 2025, .month = 12, .day = 19, .hour = 14, .minute = 5}),
              "14:05 19.12.2025");
    EXPECT_EQ(format_time_date({.year = 999, .month = 1, .day = 1, .hour = 0, .minute = 0}),
              "00:00 01.01.0999");
}

TEST(TimeDate, JoinsTheTypingBeforeItAndEndsIt) {
    doc::Document document = marked_document("x|");
    document.replace(document.head, document.head, "ab", doc::EditKind::Typing);
    insert_time_date(document, morning);
    EXPECT_EQ(marked_text(document), "xab09:07 03.02.2026|");
    // Typed right after the insertion, "c" must open a new undo step: the first undo removes it
    // alone, the second removes "ab" and the date together.
    document.replace(document.head, document.head, "c", doc::EditKind::Typing);
    document.undo();
    EXPECT_EQ(marked_text(document), "xab09:07 03.02.2026|");
    document.undo();
    EXPECT_EQ(marked_text(document), "x|");
}

TEST(TimeDate, ReplacesTheSelectionAsAStepOfItsOwn) {
    doc::Document document = marked_document("a|");
    document.replace(document.head, document.head, "b", doc::EditKind::Typing);
    // The head stands at 2 after the typing, so an anchor at 0 selects "ab". The undo below brings
    // back that selection and leaves the typed "b" in place, which shows that the replacement did
    // not join the typing step.
    document.anchor = text::CharIndex(0);
    insert_time_date(document, morning);
    EXPECT_EQ(marked_text(document), "09:07 03.02.2026|");
    document.undo();
    EXPECT_EQ(marked_text(document), "[ab|");
}

TEST(TimeDate, TheSystemClockGivesADateInRange) {
    const platform::LocalTime now = platform::local_time_now();
    EXPECT_GE(now.year, 2025);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23 && now.minute >= 0 && now.minute <= 59);
}

} // namespace
} // namespace tovrin::linetools
