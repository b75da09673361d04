/*
 * Works out the caret's state purely from the time since the last activity, with no stored state.
 * Both functions use the same hold and timeout, so the change one announces is the one the other
 * shows.
 */
#include "editor/caret_blink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tovrin::editor {
namespace {

// The caret stays shown this long after activity before its first blink.
constexpr std::chrono::duration<double> hold{0.6};

bool stopped(const CaretBlinkTiming& timing, std::chrono::duration<double> since) {
    return timing.stop_after && since >= *timing.stop_after;
}

} // namespace

bool caret_visible(bool blink, const CaretBlinkTiming& timing,
                   std::chrono::duration<double> since) {
    if (!blink || since < hold || stopped(timing, since)) {
        return true;
    }
    const std::chrono::duration<double> toggle = timing.toggle;
    // Even intervals are hidden: with a toggle of 530 ms the caret is off from 0.6 s to 1.13 s,
    // then on until 1.66 s.
    return static_cast<std::int64_t>(std::floor((since - hold) / toggle)) % 2 != 0;
}

std::optional<std::chrono::milliseconds>
next_blink_change(bool blink, const CaretBlinkTiming& timing, std::chrono::duration<double> since) {
    if (!blink || stopped(timing, since)) {
        return std::nullopt;
    }
    using seconds = std::chrono::duration<double>;
    const double toggle = seconds(timing.toggle).count();
    seconds until =
        since < hold ? hold - since : seconds(toggle - std::fmod((since - hold).count(), toggle));
    if (timing.stop_after) {
        // A caret hidden at the timeout shows again then.
        until = std::min(until, seconds(*timing.stop_after) - since);
    }
    // Rounding up avoids waking before the change, and the minimum of 1 ms avoids a wait of zero.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(until),
                    std::chrono::milliseconds(1));
}

} // namespace tovrin::editor
