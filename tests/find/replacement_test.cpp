/*
 * Checks how a typed replacement becomes the text that is inserted, from unescaping through group
 * references to the plan for replacing all matches. A helper runs a plan and splices its text into
 * the subject, so that most cases compare whole strings. One test looks at the plan itself.
 */
#include "find/match_scan.h"
#include "find/pattern.h"
#include "find/replacement.h"
#include "text/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::find {
namespace {

// The text with every match replaced, as replace all makes it.
std::string replaced(std::string_view query, bool regex, std::string_view replacement,
                     std::string_view text) {
    auto pattern = build_pattern(query, {.regex = regex});
    EXPECT_TRUE(pattern) << query;
    Matcher matcher(std::move(*pattern));
    const auto plan = plan_replace_all(matcher, text, Replacement(replacement, regex),
                                       std::chrono::steady_clock::now() + std::chrono::seconds(10));
    EXPECT_TRUE(plan);
    // Without a match there is no stretch to splice in, so the text comes back unchanged.
    if (plan->count == 0) {
        return std::string(text);
    }
    // The stretch is in characters while substr counts bytes. In "zé ab" character 3 is byte 4.
    const std::size_t start = text::utf8::byte_offset(text, plan->stretch.start).value;
    const std::size_t end = text::utf8::byte_offset(text, plan->stretch.end).value;
    return std::string(text.substr(0, start)) + plan->text + std::string(text.substr(end));
}

TEST(Replacement, UnescapesOnlyLineFeedTabAndBackslash) {
    // A double backslash is taken as a pair first, so the n after it stays a letter. Unknown
    // escapes and a lone backslash at the end are kept as typed.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"x\\ny", "x\ny"},    {"a\\tb", "a\tb"},  {"a\\\\n", "a\\n"},
        {"\\q\\$", "\\q\\$"}, {"end\\", "end\\"}, {"", ""},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(unescape_replacement(typed), expected) << typed;
    }
}

TEST(Replacement, ExpandsGroupReferences) {
    struct Case {
        std::string_view query;
        std::string_view replacement;
        std::string_view text;
        std::string_view expected;
    };
    // A name after $ runs as far as it can: $1x asks for a group "1x", which doesn't exist, and
    // inserts nothing, while ${1}x ends the name after 1. A group that took no part in the match
    // is empty too. A $ that starts no valid reference stays as typed.
    const Case cases[] = {
        {"(a)b", "$1-$1", "ab ab", "a-a a-a"},
        {"(a)b", "$$1", "ab", "$1"},
        {"(a)b", "${1}x", "ab", "ax"},
        {"(a)b", "$1x", "ab", ""},
        {"(a)b", "[$2]", "ab", "[]"},
        {"(a)|b", "[$1]", "b", "[]"},
        {"(?<w>b)", "<$w>${w}w", "abc", "a<b>bwc"},
        {"b", "$", "abc", "a$c"},
        {"b", "$-${}", "abc", "a$-${}c"},
        {"b", "${x", "abc", "a${xc"},
        {"b", "$0$0", "abc", "abbc"},
        {"q", "x\\ny", "aqb", "ax\nyb"},
        {"é", "€\\t", "éaé", "€\ta€\t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replaced(c.query, true, c.replacement, c.text), c.expected)
            << c.query << " -> " << c.replacement;
    }
}

TEST(Replacement, PlainModeInsertsTheTextAsTyped) {
    // Without regex, neither the parentheses in the query nor $1 in the replacement has a meaning,
    // and "\n" stays two characters.
    EXPECT_EQ(replaced("(a)b", false, "$1-$1", "(a)b ab"), "$1-$1 ab");
    EXPECT_EQ(replaced("q", false, "x\\ny", "aqb"), "ax\\nyb");
}

// Only the stretch from the first match to the last is replaced.
TEST(Replacement, PlanCoversFirstToLastMatch) {
    auto pattern = build_pattern("ab", {});
    ASSERT_TRUE(pattern);
    Matcher matcher(std::move(*pattern));
    // The matches are at characters 3 to 5 and 8 to 10, so the stretch is 3 to 10 and the text
    // between them, " é ", is carried into the plan.
    const auto plan = plan_replace_all(matcher, "zé ab é ab zz", Replacement("X", false),
                                       std::chrono::steady_clock::now() + std::chrono::seconds(1));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->count, 2u);
    EXPECT_EQ(plan->stretch, (text::CharRange{text::CharIndex(3), text::CharIndex(10)}));
    EXPECT_EQ(plan->text, "X é X");
}

} // namespace
} // namespace tovrin::find
