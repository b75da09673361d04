#pragma once
// The App's session: when the next write is due, the worker writing one, and which unsaved
// texts the folder holds. A write due in the frame takes a snapshot of the tabs and hands it
// to a worker thread, so the frame never waits for the disk; the close and the exit write at
// once, after waiting for a worker still writing. One window at a time keeps the session: it
// holds the folder's lock for its whole life. A window that keeps none (a new-window
// instance, or one that found the lock taken) neither reads nor writes it.

#include "app/dialogs/notice.h"
#include "app/session/session_snapshot.h"
#include "app/window/window_port.h"
#include "doc/tab_list.h"
#include "platform/file_lock.h"
#include "platform/worker.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::app {

inline constexpr std::chrono::nanoseconds session_write_delay = std::chrono::milliseconds(1500);

// How long a window started to take over from one that is closing (the restart after an
// update) waits for that window to let go of the session.
inline constexpr std::chrono::milliseconds session_handover_wait = std::chrono::seconds(10);

enum class SessionClaim : std::uint8_t {
    // Keeps no session.
    None,
    // Keeps it unless another window does.
    Take,
    // Keeps it once the window handing it over has closed, waiting a while for that.
    TakeOver,
};

class SessionSaver {
public:
    // `folder`: the session folder. A folder that cannot be locked at all (made, opened or
    // locked) is kept without the lock: its writes fail or it is on a system without locks.
    SessionSaver(std::filesystem::path folder, SessionClaim claim);
    SessionSaver(const SessionSaver&) = delete;
    SessionSaver& operator=(const SessionSaver&) = delete;
    ~SessionSaver();

    // This window reads and writes the session.
    bool enabled() const { return enabled_; }
    // It wanted to, but another window holds the session.
    bool held_elsewhere() const { return held_elsewhere_; }
    const std::filesystem::path& folder() const { return folder_; }

    // The texts the session found at start names: the first write may delete them once no
    // tab needs them any more. Any other text file of the folder stays.
    void adopt(persist::UnsavedNames names) { replaceable_ = std::move(names); }
    // From now on nothing is written: the folder holds something a write must not replace.
    void stop_writing() { enabled_ = false; }

    // A write becomes due after the delay, unless one already is: a burst of changes makes
    // one write, the delay after its first change.
    void arm(SteadyClock::time_point now);
    // Arms a write when a text changed since the last frame, whatever changed it: typing,
    // find and replace, a line tool, undo from the menu, a reload.
    void arm_on_text_change(const doc::TabList& tabs, SteadyClock::time_point now);
    std::optional<SteadyClock::time_point> deadline() const { return deadline_; }
    bool writing() const { return worker_.has_value(); }

    // The frame's step: takes the worker's answer, starts the write that is due on a worker
    // and asks for the frames that take the next step.
    void run_frame_step(const doc::TabList& tabs, bool keep_unsaved, SteadyClock::time_point now,
                        WindowPort& window);

    // Writes the session now, after a write still running, and says whether it was written.
    bool write_now(const doc::TabList& tabs, bool keep_unsaved);

private:
    using WriteResult = std::expected<void, std::string>;

    void start_worker(SessionSnapshot snapshot, WindowPort& window);
    // Takes the worker's answer once it has come (or, with `wait`, waits for it).
    void finish_worker(bool wait);
    void record(const WriteResult& result, SessionTexts named);

    std::filesystem::path folder_;
    std::optional<platform::FileLock> lock_;
    bool enabled_ = false;
    bool held_elsewhere_ = false;
    // The texts on disk that a session named or this window wrote: a write may delete them.
    persist::UnsavedNames replaceable_;
    std::optional<SteadyClock::time_point> deadline_;
    // The texts' versions, tab by tab, as the last frame left them.
    std::optional<std::vector<TextVersion>> seen_;
    SessionTexts on_disk_;
    std::optional<platform::Worker<WriteResult>> worker_;
    SessionTexts being_written_;
};

} // namespace tovrin::app
