/*
 * Checks which words of a UTF-8 text are picked for spell checking and which character ranges they
 * get. The table cases go through a helper that keeps just the words' text, so ranges are compared
 * separately.
 */
#include "spell/words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::spell {
namespace {

std::vector<std::string> texts(std::string_view utf8, bool cut_before = false,
                               bool cut_after = false) {
    std::vector<std::string> found;
    for (const Word& word : words_to_check(utf8, text::CharIndex(), cut_before, cut_after)) {
        found.emplace_back(word.text);
    }
    return found;
}

using Words = std::vector<std::string>;

TEST(WordsToCheck, KeepsProseWordsAndLeavesOutCodeAddressesAndCapitals) {
    const struct {
        std::string_view text;
        Words words;
    } cases[] = {
        {"Hello wrold, it's fine.", {"Hello", "wrold", "it's", "fine"}},
        {"don\u2019t 'quoted'", {"don\u2019t", "quoted"}},
        {"Grüße aus Köln", {"Grüße", "aus", "Köln"}},
        {"a I x y", {}},
        {"NASA and USB stick", {"and", "stick"}},
        {"abc123 snake_case 42 teh", {"teh"}},
        {"see https://exmaple.com/pth or me@hoem.org", {"see", "or"}},
        {"file.txt ends. Next", {"ends", "Next"}},
        {"C:\\Usres\\me done", {"done"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts(c.text), c.words) << c.text;
    }
}

TEST(WordsToCheck, GivesCharacterRangesAndDropsWordsCutAtAnEdge) {
    // The text starts at character 10 and é is two bytes but one character, so wrold covers 12 up
    // to 17; the single letters é and x are left out.
    const std::vector<Word> words = words_to_check("é wrold x", text::CharIndex(10), false, false);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].range, (text::CharRange{text::CharIndex(12), text::CharIndex(17)}));

    // With both flags set, lo and hel touch a cut edge and may be parts of longer words.
    EXPECT_EQ(texts("lo world hel", true, true), Words{"world"});
    EXPECT_EQ(texts("lo world hel"), (Words{"lo", "world", "hel"}));
    EXPECT_EQ(texts(std::string(longest_word + 1, 'a') + " ok"), Words{"ok"});
}

} // namespace
} // namespace tovrin::spell
