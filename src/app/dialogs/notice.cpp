#include "app/dialogs/notice.h"

namespace tovrin::app {
namespace {

// The repaint comes this much after the end, so that it surely finds the time up.
constexpr auto repaint_margin = std::chrono::milliseconds(100);

} // namespace

void NoticeSlot::set(std::string text, SteadyClock::time_point now) {
    notice_ = Notice{std::move(text), now};
}

void NoticeSlot::expire(SteadyClock::time_point now) {
    if (notice_ && now - notice_->since > duration) {
        notice_.reset();
    }
}

std::chrono::milliseconds NoticeSlot::time_to_end(SteadyClock::time_point now) const {
    const auto elapsed = notice_ ? now - notice_->since : SteadyClock::duration::zero();
    return std::chrono::ceil<std::chrono::milliseconds>(duration + repaint_margin - elapsed);
}

} // namespace tovrin::app
