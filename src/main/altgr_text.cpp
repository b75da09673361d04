#include "main/altgr_text.h"

#include "text/utf8.h"

namespace tovrin::runner {
namespace {

constexpr unsigned shift_state_ctrl = 2;
constexpr unsigned shift_state_alt = 4;

bool is_control_code(char16_t unit) {
    return unit < 0x20 || unit == 0x7F;
}

bool is_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool on_keys_altgr_level(std::int16_t key_of_character, unsigned virtual_key) {
    if (key_of_character == -1) {
        return false;
    }
    const auto placed = static_cast<std::uint16_t>(key_of_character);
    const unsigned key = placed & 0xFFu;
    const unsigned shift_state = placed >> 8;
    const unsigned altgr = shift_state_ctrl | shift_state_alt;
    return key == virtual_key && (shift_state & altgr) == altgr;
}

} // namespace

bool character_lost(const CtrlPress& press) {
    return !press.dead && (!press.typed || is_control_code(*press.typed));
}

std::optional<std::string> altgr_text_hidden_by_ctrl(const CtrlPress& press) {
    if (!character_lost(press)) {
        return std::nullopt;
    }
    if (!press.without_ctrl || is_control_code(*press.without_ctrl) ||
        is_surrogate(*press.without_ctrl)) {
        return std::nullopt;
    }
    if (!on_keys_altgr_level(press.key_of_character, press.virtual_key)) {
        return std::nullopt;
    }
    return text::utf8::encode(*press.without_ctrl);
}

} // namespace tovrin::runner
