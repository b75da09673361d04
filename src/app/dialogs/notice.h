#pragma once
// The notice slot: one short text at the bottom of the window, shown for three and a half
// seconds from the moment it was set. A new text replaces the old one and starts its own time.

#include <chrono>
#include <optional>
#include <string>

namespace tovrin::app {

using SteadyClock = std::chrono::steady_clock;

struct Notice {
    std::string text;
    SteadyClock::time_point since;
};

class NoticeSlot {
public:
    static constexpr auto duration = std::chrono::milliseconds(3500);

    void set(std::string text, SteadyClock::time_point now);
    // Empties the slot once its time is up.
    void expire(SteadyClock::time_point now);
    // How long until the next repaint must look at the slot again: a little past its end.
    std::chrono::milliseconds time_to_end(SteadyClock::time_point now) const;

    const std::optional<Notice>& current() const { return notice_; }

private:
    std::optional<Notice> notice_;
};

} // namespace tovrin::app
