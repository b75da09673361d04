#include "../text/text_model.h"
#include "doc/text_counts.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tovrin::doc {
namespace {

using testing::to_utf8;

// The White_Space characters, listed here rather than read from the program's tables.
constexpr std::u32string_view white_space =
    U"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008"
    U"\u2009\u200A\u2028\u2029\u202F\u205F\u3000";
constexpr std::u32string_view line_breaks = U"\n\v\f\r\u0085\u2028\u2029";

TextCounts plain_count(std::u32string_view text) {
    TextCounts counts;
    bool after_space = true;
    for (const char32_t c : text) {
        const bool space = white_space.find(c) != std::u32string_view::npos;
        counts.words += (!space && after_space) ? 1 : 0;
        counts.chars += line_breaks.find(c) == std::u32string_view::npos ? 1 : 0;
        after_space = space;
    }
    return counts;
}

TEST(TextCounts, CountsCharactersWithoutBreaksAndWordsBetweenWhiteSpace) {
    const struct {
        std::u32string_view text;
        TextCounts counts;
    } cases[] = {
        {U"", {0, 0}},
        {U"ab\ncd", {4, 2}},
        {U"  one  two ", {11, 2}},
        {U"a\u00A0b\u3000c\u2028d", {6, 4}},
        {U"zero\u200Bwidth", {10, 1}}, // U+200B is not white space
        {U"\U0001F600 x\n", {3, 2}},
        {U"\v\f\u0085", {0, 0}},
    };
    for (const auto& c : cases) {
        const std::string text = to_utf8(c.text);
        EXPECT_EQ(count_text(text::TextBuffer(text)), c.counts) << text;
        // The document turns CR LF into LF; the counts agree with the plain one of its text.
        Document doc(1);
        doc.replace(text::CharIndex(), text::CharIndex(), text, EditKind::Typing);
        TextCountCache cache;
        EXPECT_EQ(cache.counts(doc), count_text(doc.text())) << text;
    }
}

// Long runs of ASCII go eight bytes at a time: words must be found at every place in a run
// and across the seams of its blocks.
TEST(TextCounts, WordsAtEveryPlaceOfAnAsciiRun) {
    for (std::size_t length = 1; length <= 24; ++length) {
        for (std::size_t at = 0; at + length <= 40; ++at) {
            std::u32string text(40, U' ');
            text.replace(at, length, std::u32string(length, U'w'));
            text[(at + length + 3) % 40] = U'\t';
            EXPECT_EQ(count_text(text::TextBuffer(to_utf8(text))), plain_count(text))
                << "run of " << length << " at " << at;
        }
    }
}

std::u32string random_text(std::mt19937& rng, std::size_t length) {
    constexpr std::u32string_view alphabet = U"abc  \n\t\u00A0\u3000\u00E9\U0001F600\u2028";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::u32string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(alphabet[pick(rng)]);
    }
    return text;
}

// Edits anywhere in a text of several stretches and many rope leaves, one or several between
// two counts, undo and redo among them: the cache always agrees with a plain count.
TEST(TextCounts, FollowsRandomEditsLikeAPlainCount) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        std::u32string model = random_text(rng, 70'000);
        Document doc(0, to_utf8(model));
        TextCountCache cache;
        ASSERT_EQ(cache.counts(doc), plain_count(model));
        for (int step = 0; step < 400; ++step) {
            const int edits = step % 7 == 0 ? 3 : 1;
            for (int e = 0; e < edits; ++e) {
                std::uniform_int_distribution<std::size_t> place(0, model.size());
                const std::size_t start = place(rng);
                const std::size_t removed = std::min(
                    model.size() - start, std::size_t(rng() % (rng() % 5 == 0 ? 30000 : 4)));
                const std::u32string inserted =
                    random_text(rng, rng() % (rng() % 9 == 0 ? 20000 : 3));
                if (step % 50 == 49) {
                    doc.undo();
                    model = testing::to_utf32(doc.text().to_string());
                    continue;
                }
                doc.replace(text::CharIndex(start), text::CharIndex(start + removed),
                            to_utf8(inserted), EditKind::Typing);
                model.replace(start, removed, inserted);
            }
            ASSERT_EQ(cache.counts(doc), plain_count(model)) << "seed " << seed << " step " << step;
        }
    }
}

// The character after an edit starts a word or not by what now stands before it, even when
// it begins the next stretch.
TEST(TextCounts, AnEditEndingAtAStretchBoundaryRecountsTheNextStretch) {
    constexpr std::size_t stretch = TextCountCache::stretch_chars;
    std::u32string model = std::u32string(stretch, U'a') + std::u32string(stretch, U'b');
    Document doc(0, to_utf8(model));
    TextCountCache cache;
    ASSERT_EQ(cache.counts(doc).words, 1u);
    const struct {
        std::size_t start;
        std::size_t removed;
        std::u32string_view inserted;
    } edits[] = {{stretch - 1, 1, U" "}, {stretch - 1, 1, U"a"}, {stretch - 2, 2, U"\u3000\u3000"}};
    for (const auto& edit : edits) {
        doc.replace(text::CharIndex(edit.start), text::CharIndex(edit.start + edit.removed),
                    to_utf8(edit.inserted), EditKind::Other);
        model.replace(edit.start, edit.removed, edit.inserted);
        EXPECT_EQ(cache.counts(doc), plain_count(model)) << edit.start;
    }
}

// A tab's document can be replaced by another at the same revision (a reload): the cache
// must count the new one.
TEST(TextCounts, AnotherDocumentIsCountedAfreshWhateverItsRevision) {
    TextCountCache cache;
    const Document first(0, "one two");
    const Document second(0, "one two three");
    ASSERT_EQ(first.revision(), second.revision());
    EXPECT_EQ(cache.counts(first).words, 2u);
    EXPECT_EQ(cache.counts(second).words, 3u);
}

} // namespace
} // namespace tovrin::doc
