/*
 * Checks which character ranges a query matches, and how a search ends when it can't finish. Most
 * tests go through one helper that builds the pattern, runs the matcher and turns the result into
 * plain integer pairs, so expectations can be written as tables. The others call the pattern
 * builder or the matcher directly, to reach compile errors, size limits, deadlines and the stop
 * flag.
 */
#include "find/match_scan.h"
#include "find/pattern.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tovrin::find {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Pattern errors and search errors come back through the same error string, so a test can't tell
// from the type which stage failed. The deadline of ten seconds starts anew with each call.
std::expected<Ranges, std::string> search(std::string_view query, SearchOptions options,
                                          std::string_view text) {
    auto regex = build_pattern(query, options);
    if (!regex) {
        return std::unexpected(regex.error());
    }
    Matcher matcher(std::move(*regex));
    const auto found = find_matches(matcher, text, match_limit,
                                    std::chrono::steady_clock::now() + std::chrono::seconds(10));
    if (!found) {
        return std::unexpected(found.error());
    }
    Ranges ranges;
    for (const text::CharRange& range : *found) {
        ranges.emplace_back(static_cast<int>(range.start.value), static_cast<int>(range.end.value));
    }
    return ranges;
}

// Case is ignored unless match_case is set, so this one and the next two are caseless.
constexpr SearchOptions plain{};
constexpr SearchOptions regex{.regex = true};
constexpr SearchOptions word{.whole_word = true};
constexpr SearchOptions cased{.match_case = true};

struct Case {
    std::string_view query;
    SearchOptions options;
    std::string_view text;
    Ranges expected;
};

// Positions are characters, so the cases with letters beyond ASCII also check the conversion
// from the engine's byte offsets.
TEST(Matching, FindsTheExpectedCharacterRanges) {
    // In "ééb😀b" the last b is at byte 9 but character 4, as each é takes two bytes and the emoji
    // four. Whole word applies to the alternation as a whole: in "a ab b" neither letter of "ab"
    // may match. Without regex, "a|b" is three literal characters.
    const Case cases[] = {
        {"a.b", plain, "a.b axb", {{0, 3}}},
        {"a.b", regex, "a.b axb", {{0, 3}, {4, 7}}},
        {"(a)[", plain, "x(a)[", {{1, 5}}},
        {"cat", word, "concatenate cat. (cat)", {{12, 15}, {18, 21}}},
        {"über", word, "Rüber über", {{6, 10}}},
        {"caf", word, "café caf", {{5, 8}}},
        {"ÉTÉ", plain, "l'été", {{2, 5}}},
        {"ÉTÉ", cased, "l'été", {}},
        {"σ", plain, "ΣΑΣ ς", {{0, 1}, {2, 3}, {4, 5}}},
        {"Ab", plain, "ab AB", {{0, 2}, {3, 5}}},
        {"Ab", cased, "ab Ab", {{3, 5}}},
        {"b", plain, "ééb😀b", {{2, 3}, {4, 5}}},
        {"a|b", {.whole_word = true, .regex = true}, "a ab b", {{0, 1}, {5, 6}}},
        {"a|b", word, "a|b a|bc", {{0, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.query, c.options, c.text), c.expected) << c.query << " in " << c.text;
    }
}

// Each position yields at most one match, and no empty match comes right where a match ended.
TEST(Matching, EmptyMatchesFollowTheReferenceList) {
    // For x* in "xxa" the match 0 to 2 rules out an empty one at 2, so the next is the empty match
    // at 3. In "axx" the empty match at 0 is followed by 1 to 3, which rules out one at 3. The
    // anchors work per line, and é counts as a word character, which puts the last boundary of "ab
    // cé" at 5.
    const Case cases[] = {
        {"^", regex, "ab\ncd\n", {{0, 0}, {3, 3}, {6, 6}}},
        {"$", regex, "ab\ncd", {{2, 2}, {5, 5}}},
        {"^c", regex, "ab\ncd", {{3, 4}}},
        {"\\b", regex, "ab cé", {{0, 0}, {2, 2}, {3, 3}, {5, 5}}},
        {"x*", regex, "xxa", {{0, 2}, {3, 3}}},
        {"x*", regex, "axx", {{0, 0}, {1, 3}}},
        {"x*", regex, "éx", {{0, 0}, {1, 2}}},
        {"(?=a)", regex, "aba", {{0, 0}, {2, 2}}},
        {"a*", regex, "", {{0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.query, c.options, c.text), c.expected) << c.query << " in " << c.text;
    }
}

TEST(Matching, StopsAtTheLimit) {
    // Five matches more than the limit. Reaching it is a success with a shortened list, not an
    // error.
    const std::string text(match_limit + 5, 'a');
    const auto found = search("a", plain, text);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), match_limit);
}

TEST(Pattern, ErrorsAreOneLineOfText) {
    // An empty query is an error without text, which lets it be told from a broken pattern.
    EXPECT_EQ(build_pattern("", regex).error(), "");
    EXPECT_EQ(build_pattern("(a", regex).error(), "missing closing parenthesis");
    EXPECT_TRUE(build_pattern("(a", plain));
    // The last argument is the size limit in bytes. The same pattern builds below, where the
    // default limit applies.
    EXPECT_EQ(Regex::compile("a{200}", false, 64).error(),
              "Compiled regex exceeds size limit of 64 bytes.");
    EXPECT_TRUE(build_pattern("a{200}", regex));
}

// Backtracking that would run for years ends with the error instead.
TEST(Matching, ACatastrophicPatternEndsWithAnError) {
    // The run of a's can be split among the nested repeats in exponentially many ways, and the
    // final b keeps $ from matching after any of them.
    const std::string text = std::string(5000, 'a') + "b";
    EXPECT_EQ(search("(a+)+$", regex, text).error(), search_too_slow_text);
}

TEST(Matching, StopsAtTheDeadlineOrOnceAskedTo) {
    auto pattern = build_pattern("a", plain);
    ASSERT_TRUE(pattern);
    Matcher matcher(std::move(*pattern));
    const auto now = std::chrono::steady_clock::now();
    // Already set before the search starts. The limit holds its address, so it has to outlive the
    // calls.
    const std::atomic<bool> stop{true};
    const struct {
        SearchLimit until;
        std::string_view error;
    } cases[] = {{{now - std::chrono::seconds(1)}, search_too_slow_text},
                 {{now + std::chrono::seconds(10), &stop}, search_stopped_text}};
    for (const auto& c : cases) {
        EXPECT_EQ(find_matches(matcher, "aaa", match_limit, c.until).error(), c.error);
    }
}

// Matches starting past the first stretch of start positions the engine is given at a time.
TEST(Matching, FindsMatchesAcrossStretchesOfStartPositions) {
    std::string text(3 << 20, 'x');
    // One match starts exactly at 1 MiB and another right after the line break. The one below
    // starts a character before 2 MiB and ends past it. The text is ASCII, so bytes and characters
    // have the same positions.
    text.replace(1 << 20, 5, "ab\nab");
    text.replace((2 << 20) - 1, 2, "ab");
    const auto found = search("ab", plain, text);
    ASSERT_TRUE(found);
    const int first = 1 << 20;
    EXPECT_EQ(*found,
              (Ranges{{first, first + 2}, {first + 3, first + 5}, {(2 << 20) - 1, (2 << 20) + 1}}));
}

} // namespace
} // namespace tovrin::find
