#pragma once
// The earliest moment a repaint was asked for. Any thread may ask; a request from another
// thread than the window's wakes the window's wait through the given function.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tovrin::runner {

class RepaintSchedule {
public:
    using Clock = std::chrono::steady_clock;

    explicit RepaintSchedule(std::function<void()> wake);

    void request_now();
    void request_after(std::chrono::milliseconds delay);

    // How long the window may sleep: nothing means until the next event.
    std::optional<std::chrono::milliseconds> time_to_wait(Clock::time_point now) const;
    // Forgets a request whose moment has come; called when a frame starts.
    void frame_started(Clock::time_point now);

private:
    void request_at(Clock::time_point when);

    std::function<void()> wake_;
    std::thread::id window_thread_;
    mutable std::mutex mutex_;
    std::optional<Clock::time_point> due_;
};

} // namespace tovrin::runner
