#pragma once
// The App's session: when the next write is due, the worker writing one, and which unsaved
// texts the folder holds. A write due in the frame takes a snapshot of the tabs and hands it
// to a worker thread, so the frame never waits for the disk; the close and the exit write at
// once, after waiting for a worker still writing. A window that keeps no session (a
// new-window instance) does nothing here.

#include "app/notice.h"
#include "app/session_snapshot.h"
#include "app/window_port.h"
#include "doc/oneshot.h"
#include "doc/tab_list.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tovrin::app {

inline constexpr std::chrono::nanoseconds session_write_delay = std::chrono::milliseconds(1500);

class SessionSaver {
public:
    // `folder`: the session folder; `enabled`: this window keeps the session.
    SessionSaver(std::filesystem::path folder, bool enabled);
    SessionSaver(const SessionSaver&) = delete;
    SessionSaver& operator=(const SessionSaver&) = delete;
    ~SessionSaver();

    bool enabled() const { return enabled_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A write becomes due after the delay, unless one already is: a burst of changes makes
    // one write, the delay after its first change.
    void arm(SteadyClock::time_point now);
    // Arms a write when a text changed since the last frame, whatever changed it: typing,
    // find and replace, a line tool, undo from the menu, a reload.
    void arm_on_text_change(const TabList& tabs, SteadyClock::time_point now);
    std::optional<SteadyClock::time_point> deadline() const { return deadline_; }
    bool writing() const { return worker_.joinable(); }

    // The frame's step: takes the worker's answer, starts the write that is due on a worker
    // and asks for the frames that take the next step.
    void run_frame_step(const TabList& tabs, bool keep_unsaved, SteadyClock::time_point now,
                        WindowPort& window);

    // Writes the session now, after a write still running, and says whether it was written.
    bool write_now(const TabList& tabs, bool keep_unsaved);

private:
    using WriteResult = std::expected<void, std::string>;

    void start_worker(SessionSnapshot snapshot, WindowPort& window);
    // Takes the worker's answer once it has come (or, with `wait`, waits for it).
    void finish_worker(bool wait);
    void record(const WriteResult& result, SessionTexts named);

    std::filesystem::path folder_;
    bool enabled_;
    std::optional<SteadyClock::time_point> deadline_;
    // The texts' versions, tab by tab, as the last frame left them.
    std::optional<std::vector<TextVersion>> seen_;
    SessionTexts on_disk_;
    std::thread worker_;
    std::optional<OneshotReceiver<WriteResult>> answer_;
    SessionTexts being_written_;
};

} // namespace tovrin::app
