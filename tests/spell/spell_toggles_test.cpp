/*
 * Checks which tabs are spell checked: a default worked out from file name and setting, and a
 * choice per tab that overrides it once toggled.
 */
#include "spell/spell_toggles.h"

#include <gtest/gtest.h>

namespace tovrin::spell {
namespace {

TEST(SpellToggles, OnForUntitledAndTextFilesWhileTheSettingIsOn) {
    const struct {
        const char* file;
        bool setting;
        bool checked;
    } cases[] = {
        {"", true, true},
        {"notes.txt", true, true},
        {"NOTES.TXT", true, true},
        {"main.cpp", true, false},
        {"README", true, false},
        {"", false, false},
        {"notes.txt", false, false},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so no earlier toggle can stand in for the default.
        EXPECT_EQ(SpellToggles{}.checked(1, c.file, c.setting), c.checked)
            << c.file << " " << c.setting;
    }
}

TEST(SpellToggles, AToggleHoldsForItsTabWhateverTheDefault) {
    SpellToggles toggles;
    // A toggle flips the state in force, so main.cpp goes from off to on and notes.txt from on to
    // off.
    toggles.toggle(1, "main.cpp", true);
    toggles.toggle(2, "notes.txt", true);
    EXPECT_TRUE(toggles.checked(1, "main.cpp", true));
    EXPECT_FALSE(toggles.checked(2, "notes.txt", true));
    // Saved under another name or with the setting changed, the choice stays.
    EXPECT_TRUE(toggles.checked(1, "main.h", false));
    EXPECT_TRUE(toggles.checked(3, "other.txt", true));
    toggles.toggle(1, "main.cpp", true);
    EXPECT_FALSE(toggles.checked(1, "main.cpp", true));
}

} // namespace
} // namespace tovrin::spell
