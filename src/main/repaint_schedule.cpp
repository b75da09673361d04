/*
 * Keeps a single optional due time under a mutex: requests can only move it earlier, time_to_wait
 * turns it into a sleep length, and frame_started clears it once reached.
 */
#include "main/repaint_schedule.h"

#include <algorithm>

namespace tovrin::runner {

// The constructing thread is remembered as the window's, so its own later requests skip wake_.
RepaintSchedule::RepaintSchedule(std::function<void()> wake)
    : wake_(std::move(wake)), window_thread_(std::this_thread::get_id()) {}

void RepaintSchedule::request_now() {
    request_at(Clock::now());
}

void RepaintSchedule::request_after(std::chrono::milliseconds delay) {
    request_at(Clock::now() + delay);
}

void RepaintSchedule::request_at(Clock::time_point when) {
    {
        std::lock_guard lock(mutex_);
        due_ = due_ ? std::min(*due_, when) : when;
    }
    // Called after the lock is released, so wake_ may use this object without deadlocking on the
    // non-recursive mutex.
    if (std::this_thread::get_id() != window_thread_) {
        wake_();
    }
}

std::optional<std::chrono::milliseconds>
RepaintSchedule::time_to_wait(Clock::time_point now) const {
    std::lock_guard lock(mutex_);
    if (!due_) {
        return std::nullopt;
    }
    if (*due_ <= now) {
        return std::chrono::milliseconds(0);
    }
    // Round up so the frame never runs just before its moment and then sleeps again.
    return std::chrono::ceil<std::chrono::milliseconds>(*due_ - now);
}

void RepaintSchedule::frame_started(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // A request still in the future outlives this frame.
    if (due_ && *due_ <= now) {
        due_.reset();
    }
}

} // namespace tovrin::runner
