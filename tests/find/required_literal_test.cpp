#include "find/regex.h"
#include "find/required_literal.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tovrin::find {
namespace {

// What the search may skip to must be in every match: a run the pattern makes optional,
// repeats, quotes or swallows into another construct is never taken.
TEST(RequiredLiteral, OnlyCharactersEveryMatchHolds) {
    struct Case {
        std::string_view pattern;
        bool match_case;
        std::optional<std::string_view> literal;
    };
    const Case cases[] = {
        {"li[n]e\\s+afteq", true, "afteq"},
        {"li[n]e\\s+afteq", false, "afteq"},
        {"Tovrin", true, "Tovrin"},
        {"abc*de", true, "ab"},
        {"ab?cd?e", true, "a"},
        {"abc+de", true, "abc"},
        {"wxy{2,3}z12", true, "z12"},
        {"x{2,3}", true, std::nullopt},
        {"a\\.b\\\\c", true, "a.b\\c"},
        // A class's members and POSIX names are no literal characters.
        {"[[:alpha:]]xyz]", true, "xyz]"},
        {"[]abc]de", true, "de"},
        {"[^]abc]de", true, "de"},
        {"[a\\]bcd]ef", true, "ef"},
        // Escapes take their own characters along.
        {"\\x41bcd", true, "bcd"},
        {"\\x{41}bcd", true, "bcd"},
        {"\\p{Lu}xyz", true, "xyz"},
        {"\\12345", true, std::nullopt},
        {"\\bword\\b", true, "word"},
        {"\\d\\w\\sabc", true, "abc"},
        {"\\g1abc\\k<n>def\\pLxyz1", true, "xyz1"},
        // Groups: their contents may be optional or alternatives; the rest is still required.
        {"(abcd)?efg", true, "efg"},
        {"(?:ab|cd)efg", true, "efg"},
        {"\\b(?:tovrin)\\b", false, std::nullopt},
        {"abc(?=d)efgh", true, "efgh"},
        // Whatever may change the meaning of the rest gives nothing.
        {"abc|defg", true, std::nullopt},
        {"(?i)abcd", true, std::nullopt},
        {"\\Qa.b\\Ecdef", true, std::nullopt},
        {"\\cZabcd", true, std::nullopt},
        {"abcd(*ACCEPT)", true, std::nullopt},
        {"(*UTF)abcd", true, std::nullopt},
        // In caseless Unicode matching k and s have partners outside ASCII.
        {"Kelvin", false, "elvin"},
        {"Kelvin", true, "Kelvin"},
        {"mass units", false, " unit"},
        {"café crème", true, "caf"},
    };
    for (const Case& c : cases) {
        const std::optional<RequiredLiteral> found = required_literal(c.pattern, c.match_case, 1);
        const std::optional<std::string_view> text =
            found ? std::optional<std::string_view>(found->text) : std::nullopt;
        EXPECT_EQ(text, c.literal) << c.pattern;
        if (found) {
            EXPECT_EQ(found->caseless, !c.match_case);
        }
    }
}

TEST(RequiredLiteral, TheLastOccurrenceAnywhereInTheSubject) {
    for (const bool caseless : {false, true}) {
        const RequiredLiteral literal{"afteq", caseless};
        for (const std::size_t size :
             {std::size_t{4}, std::size_t{5}, std::size_t{40}, std::size_t{1000}}) {
            for (std::size_t at = 0; at + 5 <= size; at += size < 50 ? 1 : 37) {
                std::string subject(size, 'a');
                subject.replace(at, 5, caseless ? "AfTeQ" : "afteq");
                // A near miss after it: the first and last characters alone are not enough.
                if (at + 12 <= size) {
                    subject.replace(at + 7, 5, "axxxq");
                }
                EXPECT_EQ(last_occurrence(literal, subject), at) << size << " " << at;
            }
            EXPECT_EQ(last_occurrence(literal, std::string(size, 'q')), std::nullopt);
        }
        EXPECT_EQ(last_occurrence({"afteq", false}, "AFTEQ"), std::nullopt);
    }
}

struct Found {
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    std::string error;
    friend bool operator==(const Found&, const Found&) = default;
};

Found all_matches(std::string_view pattern, bool match_case, std::string_view subject) {
    auto regex = Regex::compile(pattern, match_case);
    EXPECT_TRUE(regex.has_value()) << pattern;
    Matcher matcher(std::move(*regex));
    Found found;
    const auto searched = matcher.for_each(
        subject, std::chrono::steady_clock::now() + std::chrono::minutes(1), [&](const Match& m) {
            found.matches.emplace_back(m.range().start.value, m.range().end.value);
            return true;
        });
    found.error = searched ? "" : searched.error();
    return found;
}

// The same pattern behind "(*UTF)", which the literal reader refuses, is searched without
// skipping: both must find the same matches.
TEST(RequiredLiteral, SkippingChangesNoMatch) {
    const std::string_view patterns[] = {"li[n]e\\s+afteq", "a+b\\s*kab", "ab.?cab",
                                         "(?:ba|ab)+aab",   "\\bcab\\b",  "sab\\n?K"};
    const std::string_view pieces[] = {"a",      "b", "c",  "k",    "K",     "s",    "\u017f",
                                       "\u212a", " ", "\n", "line", "afteq", "AFTEQ"};
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        std::string subject;
        const int length = std::uniform_int_distribution(0, 60)(random);
        for (int i = 0; i < length; ++i) {
            subject += pieces[std::uniform_int_distribution<std::size_t>(0, 12)(random)];
        }
        for (const std::string_view pattern : patterns) {
            for (const bool match_case : {false, true}) {
                ASSERT_EQ(all_matches(pattern, match_case, subject),
                          all_matches("(*UTF)" + std::string(pattern), match_case, subject))
                    << pattern << " in \"" << subject << "\"";
            }
        }
    }
}

// The literal is looked for from the end in pieces of 16 MiB: one that straddles two pieces,
// and a match far before the literal's last occurrence, are both found.
TEST(RequiredLiteral, FindsMatchesAcrossThePiecesOfTheLiteralSearch) {
    std::string subject(40 << 20, 'x');
    const std::size_t straddling = subject.size() - (16 << 20) - 2;
    subject.replace(100, 9, "line afteq");
    subject.replace(straddling, 5, "afteq");
    const Found found = all_matches("li[n]e\\s+afteq", true, subject);
    EXPECT_EQ(found.matches, (std::vector<std::pair<std::size_t, std::size_t>>{{100, 110}}));
    EXPECT_EQ(last_occurrence({"afteq", false}, subject), straddling);
    EXPECT_EQ(all_matches("x{5}afteq", true, subject).matches,
              (std::vector<std::pair<std::size_t, std::size_t>>{{straddling - 5, straddling + 5}}));
}

} // namespace
} // namespace tovrin::find
