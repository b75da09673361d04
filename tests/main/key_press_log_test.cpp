#include "main/key_press_log.h"

#include <gtest/gtest.h>

namespace tovrin::runner {
namespace {

constexpr std::uint32_t lent = 250; // the spare key code a typing tool lends
constexpr std::uint32_t no_symbol = 0;

std::uint32_t unicode_keysym(char32_t scalar) {
    return 0x0100'0000 + static_cast<std::uint32_t>(scalar);
}

// One spare key code lent to テ, キ and ス in turn, 15 ms apart, with an ordinary key between:
// the window reads them after the loans ended, when its map shows nothing or the next loan.
TEST(KeyPressLogTest, PressesReadAfterTheLoanEndedTypeWhatTheyWereSentWith) {
    KeyPressLog log;
    log.record({.time = 100, .keycode = lent, .keysym = unicode_keysym(U'テ')});
    log.record({.time = 115, .keycode = lent, .keysym = unicode_keysym(U'キ')});
    log.record({.time = 120, .keycode = 38, .keysym = 'a'});
    log.record({.time = 130, .keycode = lent, .keysym = unicode_keysym(U'ス')});

    EXPECT_EQ(read_press(log, 100, lent, no_symbol).text, "テ") << "the loan already ended";
    EXPECT_EQ(read_press(log, 115, lent, unicode_keysym(U'ス')).text, "キ") << "lent again since";
    const PressReading unchanged = read_press(log, 120, 38, 'a');
    EXPECT_EQ(unchanged.text, std::nullopt)
        << "an unchanged key keeps SDL's reading (dead keys, input methods)";
    EXPECT_EQ(unchanged.sent_keysym, 'a');
    EXPECT_EQ(read_press(log, 130, lent, no_symbol).text, "ス");
    EXPECT_EQ(read_press(log, 130, lent, no_symbol).text, std::nullopt) << "taken once";
    EXPECT_EQ(read_press(log, 140, 38, 'b').sent_keysym, std::nullopt) << "not recorded";
}

TEST(KeyPressLogTest, PressesOfOneMillisecondTakeTheirRecordsInOrderAndSkipUnreadOnes) {
    KeyPressLog log;
    log.record({.time = 7, .keycode = lent, .keysym = 0xe9}); // é
    log.record({.time = 7, .keycode = 40, .keysym = 'd'});    // taken by an input method
    log.record({.time = 7, .keycode = lent, .keysym = 0xf1}); // ñ
    log.record({.time = 7, .keycode = lent, .keysym = unicode_keysym(U'😀')});

    EXPECT_EQ(log.take(7, lent), 0xe9u);
    EXPECT_EQ(log.take(7, lent), 0xf1u) << "the skipped press's record goes with the older ones";
    EXPECT_EQ(log.take(7, 40), std::nullopt);
    EXPECT_EQ(log.take(7, lent), unicode_keysym(U'😀'));
}

TEST(KeyPressLogTest, TheOldestRecordsGoOnceTheLogIsFull) {
    KeyPressLog log;
    for (std::uint32_t time = 0; time < KeyPressLog::capacity + 1; ++time) {
        log.record({.time = time, .keycode = lent, .keysym = 'x'});
    }
    EXPECT_EQ(log.take(0, lent), std::nullopt);
    EXPECT_EQ(log.take(1, lent), std::uint32_t{'x'});
}

TEST(KeyPressLogTest, KeySymbolsOfOneCharacterHaveItsText) {
    const struct {
        std::uint32_t keysym;
        std::string text;
    } cases[] = {
        {'a', "a"},
        {' ', " "},
        {0xe9, "é"},
        {0xa0, "\u00a0"},
        {unicode_keysym(U'—'), "—"},
        {unicode_keysym(U'😀'), "😀"},
        {unicode_keysym(0x10ffff), "\U0010ffff"},
        {0x1f, ""},                     // no character
        {0x7f, ""},                     // Delete
        {0xff08, ""},                   // BackSpace
        {0x4c3, ""},                    // a legacy kana symbol: not read here
        {unicode_keysym(0xd800), ""},   // a surrogate
        {unicode_keysym(0x110000), ""}, // beyond Unicode
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysym_text(c.keysym), c.text) << std::hex << c.keysym;
    }
}

} // namespace
} // namespace tovrin::runner
