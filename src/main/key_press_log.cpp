#include "main/key_press_log.h"

#include "text/utf8.h"

#include <algorithm>

namespace tovrin::runner {

void KeyPressLog::record(KeyPressRecord press) {
    const std::scoped_lock lock(mutex_);
    if (presses_.size() == capacity) {
        presses_.pop_front();
    }
    presses_.push_back(press);
}

std::optional<std::uint32_t> KeyPressLog::take(std::uint32_t time, std::uint32_t keycode) {
    const std::scoped_lock lock(mutex_);
    const auto found = std::ranges::find_if(presses_, [&](const KeyPressRecord& press) {
        return press.time == time && press.keycode == keycode;
    });
    if (found == presses_.end()) {
        return std::nullopt;
    }
    const std::uint32_t keysym = found->keysym;
    presses_.erase(presses_.begin(), std::next(found));
    return keysym;
}

std::string keysym_text(std::uint32_t keysym) {
    constexpr std::uint32_t unicode_base = 0x0100'0000;
    const bool latin1 = (keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff);
    if (latin1) {
        return text::utf8::encode(static_cast<char32_t>(keysym));
    }
    if (keysym >= unicode_base + 0x100 && keysym <= unicode_base + 0x10'ffff) {
        const auto scalar = static_cast<char32_t>(keysym - unicode_base);
        return text::utf8::is_scalar_value(scalar) ? text::utf8::encode(scalar) : std::string();
    }
    return {};
}

PressReading read_press(KeyPressLog& log, std::uint32_t time, std::uint32_t keycode,
                        std::uint32_t keysym_now) {
    const auto sent_with = log.take(time, keycode);
    if (!sent_with || *sent_with == keysym_now) {
        return {.sent_keysym = sent_with, .text = std::nullopt};
    }
    return {.sent_keysym = sent_with, .text = keysym_text(*sent_with)};
}

} // namespace tovrin::runner
