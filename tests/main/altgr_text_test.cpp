/*
 * Checks when a key press with Ctrl down is to be typed as the AltGr character that Ctrl turned
 * into a control code or swallowed. Each case gives the press, the text to type or nullopt, and
 * the reason, which is printed on failure. Text comes back only if no printable character arrived,
 * the key is not dead, and the layout places a printable character on this very key with both Ctrl
 * and Alt.
 */
#include "main/altgr_text.h"

#include <gtest/gtest.h>

namespace tovrin::runner {
namespace {

// Virtual-key codes of digits and letters equal their ASCII codes: 0x31 is '1' and 0x51 is 'Q'.
constexpr unsigned vk_1 = 0x31;
constexpr unsigned vk_7 = 0x37;
constexpr unsigned vk_q = 0x51;
constexpr unsigned vk_x = 0x58;
constexpr unsigned vk_return = 0x0D;
constexpr unsigned vk_oem_plus = 0xBB;
constexpr unsigned vk_oem_4 = 0xDB;

// VkKeyScanEx's answer: the key in the low byte, its shift state (1 Shift, 2 Ctrl, 4 Alt) above.
constexpr std::int16_t placed(unsigned shift_state, unsigned key) {
    // The shift binds before the |, so placed(6, vk_7) is 0x0637: Ctrl (2) plus Alt (4) on key
    // 0x37. The cases write -1 directly, VkKeyScanEx's answer when no key gives the character.
    return static_cast<std::int16_t>(shift_state << 8 | key);
}

TEST(AltGrTextTest, OnlyAnAltGrCharacterThatCtrlHidIsTypedAgain) {
    struct Case {
        CtrlPress press;
        std::optional<std::string> text;
        const char* why;
    };
    // Ctrl keeps the low five bits: '{' (0x7B) and '[' (0x5B) both arrive as 0x1B, so only the
    // placement, 6 against 0, tells AltGr+7 from plain Ctrl+[. A character of code 0 differs from
    // nullopt, which means that none arrived.
    const Case cases[] = {
        {{vk_7, u'\x1b', false, u'{', placed(6, vk_7)}, "{", "German AltGr+7 under Wine"},
        {{vk_oem_plus, u'\x1e', false, u'~', placed(6, vk_oem_plus)}, "~", "German AltGr+plus"},
        {{vk_q, u'\0', false, u'@', placed(6, vk_q)}, "@", "'@' becomes the code 0"},
        {{vk_x, std::nullopt, false, u'#', placed(7, vk_x)},
         "#",
         "a character below '@' posts nothing; Shift+AltGr's level counts too"},
        {{vk_oem_4, u'\x1b', false, u'[', placed(0, vk_oem_4)},
         std::nullopt,
         "plain Ctrl+[ is the key's own control code"},
        {{vk_1, std::nullopt, false, u'!', placed(1, vk_1)}, std::nullopt, "Ctrl+Shift+1"},
        {{vk_7, u'\x1b', false, u'{', placed(2, vk_7)}, std::nullopt, "Ctrl alone is no AltGr"},
        {{vk_7, u'\x1b', false, u'{', placed(6, 0x38)},
         std::nullopt,
         "the character belongs to another key"},
        {{vk_7, u'{', false, u'{', placed(6, vk_7)},
         std::nullopt,
         "Windows typed AltGr's character itself"},
        {{0x53, u'\u015b', false, u'\u015b', -1}, std::nullopt, "Wine typed the Polish letter"},
        {{vk_7, u'~', true, u'~', placed(6, vk_7)}, std::nullopt, "a dead key waits for the next"},
        {{vk_7, u'\x1b', false, std::nullopt, -1}, std::nullopt, "the layout gives nothing"},
        {{vk_return, u'\n', false, u'\r', placed(0, vk_return)},
         std::nullopt,
         "without Ctrl still a control code"},
        {{vk_7, u'\x1b', false, u'{', -1}, std::nullopt, "the layout places it nowhere"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(altgr_text_hidden_by_ctrl(c.press), c.text) << c.why;
    }
}

} // namespace
} // namespace tovrin::runner
