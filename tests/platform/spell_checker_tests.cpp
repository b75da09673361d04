/*
 * Checks how a locale name is reduced to a dictionary language, then takes the system's own spell
 * checker through checking, suggesting, ignoring and learning words. Outside Windows the fixture
 * first points the environment at a scratch dictionary folder and a made-up locale, which has to
 * happen before a checker is opened. Where none can be opened, the second test is skipped.
 */
#include "../support/scratch_folder.h"
#include "platform/spell_checker.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::platform {
namespace {

// What follows a dot or an at sign is dropped, so "en_US.UTF-8" gives "en_US"; C, POSIX and an
// empty name give no language.
TEST(LanguageOfLocale, TakesTheLanguageAndRegion) {
    const struct {
        std::string_view locale;
        std::optional<std::string> language;
    } cases[] = {
        {"en_US.UTF-8", "en_US"},  {"de_DE@euro", "de_DE"}, {"fr", "fr"},       {"C", std::nullopt},
        {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_of_locale(c.locale), c.language) << c.locale;
    }
}

#ifndef _WIN32
// A locale with no dictionary of its own falls back to US English; the user's dictionary goes
// to a scratch folder, never the real one.
class SystemSpellChecker : public ::testing::Test {
protected:
    SystemSpellChecker() {
        setenv("ENCHANT_CONFIG_DIR", folder_.path().c_str(), 1);
        // LC_ALL and LC_MESSAGES take precedence over LANG, so either one left set would hide the
        // locale chosen here.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "zz_ZZ.UTF-8", 1);
    }
    test_support::ScratchFolder folder_{"tovrin-spell"};
};
#else
class SystemSpellChecker : public ::testing::Test {};
#endif

TEST_F(SystemSpellChecker, ChecksSuggestsAndLearnsWords) {
    std::unique_ptr<SpellChecker> checker = open_system_spell_checker();
    if (!checker) {
        GTEST_SKIP() << "no spell checker or dictionary on this system (hunspell-en-us on Linux)";
    }
    EXPECT_TRUE(checker->is_correct("hello"));
    EXPECT_TRUE(checker->is_correct("isn't"));
    EXPECT_TRUE(checker->is_correct("naïve") || checker->is_correct("naive"));
    EXPECT_FALSE(checker->is_correct("helo"));
    EXPECT_FALSE(checker->is_correct("recieve"));

    const std::vector<std::string> suggested = checker->suggestions("recieve");
    EXPECT_LE(suggested.size(), max_spelling_suggestions);
    EXPECT_NE(std::ranges::find(suggested, "receive"), suggested.end());

    EXPECT_FALSE(checker->is_correct("qwzxv"));
    checker->ignore("qwzxv");
    EXPECT_TRUE(checker->is_correct("qwzxv"));
#ifndef _WIN32
    // Nothing redirects the dictionary on Windows, so no word is added there.
    checker->add_to_dictionary("tovrinish");
    EXPECT_TRUE(checker->is_correct("tovrinish"));
    // Closed first, so that the second checker can know the word only from what was stored.
    checker.reset();
    // The added word is kept for the next run; the ignored one only for this one.
    std::unique_ptr<SpellChecker> again = open_system_spell_checker();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->is_correct("tovrinish"));
    EXPECT_FALSE(again->is_correct("qwzxv"));
#endif
}

} // namespace
} // namespace tovrin::platform
