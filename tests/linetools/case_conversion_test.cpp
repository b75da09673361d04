#include "../editor/marked_text.h"
#include "linetools/case_conversion.h"

#include <gtest/gtest.h>

namespace tovrin::linetools {
namespace {

using editor::test::marked_document;
using editor::test::marked_text;

TEST(CaseConversion, UsesFullMappingsAndFinalSigma) {
    const struct {
        const char* text;
        CaseConversion conversion;
        const char* expected;
    } cases[] = {
        {"straße", CaseConversion::Upper, "STRASSE"},
        {"\uFB01x ǆ", CaseConversion::Upper, "FIX Ǆ"},
        {"ΟΔΟΣ ΟΔΟΣ.", CaseConversion::Lower, "οδος οδος."},
        {"Σ ΑΣΑ", CaseConversion::Lower, "σ ασα"},
        {"İ", CaseConversion::Lower, "i\u0307"},
        // A hyphen starts a new word; so does an apostrophe, and a digit begins one.
        {"hello WORLD-wide", CaseConversion::Title, "Hello World-Wide"},
        {"don't", CaseConversion::Title, "Don'T"},
        {"3RD place\nnEXT", CaseConversion::Title, "3rd Place\nNext"},
        {"ßa", CaseConversion::Title, "SSa"},
        // Each character by its own mapping: the final-sigma rule is lowercasing's alone.
        {"σΣ ΟΔΟΣ", CaseConversion::Title, "Σσ Οδοσ"},
        {"élan, ÉTÉ", CaseConversion::Title, "Élan, Été"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convert_case(c.text, c.conversion), c.expected) << c.text;
    }
}

TEST(CaseConversion, LeavesTheResultSelectedAsOneUndoStep) {
    const struct {
        const char* before;
        CaseConversion conversion;
        const char* after;
    } cases[] = {
        {"a[straße|!", CaseConversion::Upper, "a[STRASSE|!"},
        {"x|AB CD[y", CaseConversion::Title, "x[Ab Cd|y"},
        // Text that does not change is still an edit of its own.
        {"[ABC|", CaseConversion::Upper, "[ABC|"},
    };
    for (const auto& c : cases) {
        doc::Document document = marked_document(c.before);
        convert_selection(document, c.conversion);
        EXPECT_EQ(marked_text(document), c.after) << c.before;
        ASSERT_EQ(document.undo_stack().size(), 1u) << c.before;
        document.undo();
        EXPECT_EQ(marked_text(document), c.before);
    }
}

} // namespace
} // namespace tovrin::linetools
