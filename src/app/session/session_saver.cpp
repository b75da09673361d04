/*
 * Carries a session write from the change that calls for it to its recorded outcome. arm sets a
 * deadline, run_frame_step turns a passed one into a snapshot for the worker, and finish_worker
 * gives the answer to record, which alone updates on_disk_. The next snapshot relies on on_disk_
 * to skip texts already written, so a finished write has to be recorded before another snapshot is
 * taken. The worker has its own folder, snapshot and names, so the members need no mutex. worker_
 * is declared after lock_ and is therefore destroyed first, which keeps the folder locked until
 * the write has ended.
 */
#include "app/session/session_saver.h"

namespace tovrin::app {
namespace {

constexpr auto writer_poll_interval = std::chrono::milliseconds(100);

// A failure of any kind, even running out of memory, is a session not written.
std::expected<void, std::string> write_snapshot(const std::filesystem::path& folder,
                                                const SessionSnapshot& snapshot,
                                                const persist::UnsavedNames& replaceable) {
    try {
        return write_session_files(folder, snapshot.session, snapshot.texts, replaceable);
    } catch (const std::exception& failure) {
        return std::unexpected(std::string(failure.what()));
    }
}

persist::UnsavedNames names_of(const SessionTexts& texts) {
    persist::UnsavedNames names;
    for (const auto& [tab_id, version] : texts) {
        names.insert(persist::unsaved_text_name(tab_id));
    }
    return names;
}

// Rounded up, so that the frame doesn't come just before the deadline and find nothing due: 2.3 ms
// left gives 3 ms.
std::chrono::milliseconds until(SteadyClock::time_point deadline, SteadyClock::time_point now) {
    return std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
}

} // namespace

SessionSaver::SessionSaver(std::filesystem::path folder, SessionClaim claim)
    : folder_(std::move(folder)) {
    if (claim == SessionClaim::None) {
        return;
    }
    auto lock = persist::lock_session_folder(folder_, claim == SessionClaim::TakeOver
                                                          ? session_handover_wait
                                                          : std::chrono::milliseconds(0));
    if (lock) {
        lock_ = std::move(*lock);
    }
    // Moving the lock out above leaves the expected still holding a value, so !lock remains a
    // valid test here.
    held_elsewhere_ = !lock && lock.error().failure == platform::FileLockFailure::Busy;
    enabled_ = !held_elsewhere_;
}

// Dropping the worker waits for a write still running.
SessionSaver::~SessionSaver() = default;

void SessionSaver::arm(SteadyClock::time_point now) {
    if (enabled_ && !deadline_) {
        deadline_ = now + session_write_delay;
    }
}

void SessionSaver::arm_on_text_change(const doc::TabList& tabs, SteadyClock::time_point now) {
    std::vector<TextVersion> versions;
    versions.reserve(tabs.size());
    for (const doc::Tab& tab : tabs.tabs()) {
        versions.push_back({.doc_id = tab.document.doc_id(), .revision = tab.document.revision()});
    }
    // The first call only records, so the tabs as first seen arm no write. The lists are compared
    // in order, so a tab opened or closed counts as a change too.
    if (seen_ && *seen_ != versions) {
        arm(now);
    }
    seen_ = std::move(versions);
}

void SessionSaver::run_frame_step(const doc::TabList& tabs, bool keep_unsaved,
                                  SteadyClock::time_point now, WindowPort& window) {
    finish_worker(false);
    // A deadline that passes during a write stays set, and its write starts once the worker is
    // finished, so two writes don't overlap.
    if (deadline_ && *deadline_ <= now && !writing()) {
        // Cleared before the write starts, because arm sets a deadline only when there is none: a
        // change made during the write then gets its own.
        deadline_.reset();
        start_worker(take_session_snapshot(tabs, keep_unsaved, on_disk_), window);
    }
    if (writing()) {
        window.request_repaint_after(writer_poll_interval);
    } else if (deadline_) {
        window.request_repaint_after(until(*deadline_, now));
    }
}

bool SessionSaver::write_now(const doc::TabList& tabs, bool keep_unsaved) {
    if (!enabled_) {
        return false;
    }
    // The running write must be recorded first, as the snapshot below compares with on_disk_. The
    // deadline goes because this write covers the changes that set it.
    finish_worker(true);
    deadline_.reset();
    SessionSnapshot snapshot = take_session_snapshot(tabs, keep_unsaved, on_disk_);
    const WriteResult result = write_snapshot(folder_, snapshot, replaceable_);
    record(result, std::move(snapshot.named));
    return result.has_value();
}

void SessionSaver::start_worker(SessionSnapshot snapshot, WindowPort& window) {
    // Copied before the snapshot moves into the worker; it becomes being_written_ only if a worker
    // did start.
    SessionTexts named = snapshot.named;
    // With no thread to write it, the next change tries again.
    worker_ = platform::start_worker<WriteResult>(
        [folder = folder_, snapshot = std::move(snapshot), replaceable = replaceable_] {
            return write_snapshot(folder, snapshot, replaceable);
        },
        [](std::string failure) { return WriteResult(std::unexpected(std::move(failure))); },
        {.end = platform::WorkerEnd::Joined, .wake = repaint_wake(window)});
    if (worker_) {
        being_written_ = std::move(named);
    }
}

void SessionSaver::finish_worker(bool wait) {
    if (!worker_) {
        return;
    }
    std::optional<WriteResult> result = worker_->try_receive();
    if (!result && !wait && !worker_->abandoned()) {
        return;
    }
    worker_->join();
    // The answer may have arrived between the first look and the join, so it is looked for once
    // more before the write counts as failed.
    if (!result) {
        result = worker_->try_receive();
    }
    worker_.reset();
    record(result.value_or(std::unexpected(std::string("the writer stopped"))),
           std::move(being_written_));
}

// A failed write leaves the folder as the last complete write left it (or, failing midway
// through the texts, with some of them newer, which a later write replaces anyway).
void SessionSaver::record(const WriteResult& result, SessionTexts named) {
    if (result) {
        replaceable_ = names_of(named);
        on_disk_ = std::move(named);
    } else {
        // Some of the new files may exist already, so their names join the old ones: with texts 1
        // and 2 replaceable, a failed write naming 2 and 3 leaves all three replaceable. on_disk_
        // stays as it was, so the next snapshot doesn't take the failed texts for written.
        replaceable_.merge(names_of(named));
    }
}

} // namespace tovrin::app
