#pragma once
// The one way to start a worker: a thread that runs its work once over what it was given,
// sends the result through a one-shot channel and may then wake whoever waits for it. Workers
// differ only in the options: the thread's priority, whether its owner joins it, and what a
// thread the system cannot start means.

#include "platform/oneshot.h"
#include "platform/thread_start.h"

#include <cstdint>
#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace tovrin::platform {

enum class WorkerPriority : std::uint8_t {
    Normal,
    // Gives way to the window's thread (lower_thread_priority), for long work such as reading
    // or searching a big file.
    Lower,
};

enum class WorkerEnd : std::uint8_t {
    // Nobody waits for the thread: it ends by itself, and its send is a no-op once the receiver
    // is gone.
    Detached,
    // The worker's owner joins the thread (join, or dropping the worker): for work that must
    // be finished before the program may end, such as a write.
    Joined,
};

enum class WhenNoThread : std::uint8_t {
    // No worker at all: the caller does the work some other way or says it could not start.
    NoWorker,
    // A worker whose message, the failure made from the system's reason, is there at once.
    SendsFailure,
};

struct WorkerOptions {
    WorkerPriority priority = WorkerPriority::Normal;
    WorkerEnd end = WorkerEnd::Detached;
    WhenNoThread no_thread = WhenNoThread::NoWorker;
    // Runs on the worker once its message is delivered, never after the receiver is gone, so it
    // may wake the window that polls the worker.
    std::function<void()> wake = [] {};
    StartThread start = start_thread;
};

// The receiving end of a worker, and its thread while a joined one runs.
template <typename T>
class Worker {
public:
    // A worker whose channel `receiver` is; its sender may be anywhere (tests send by hand).
    explicit Worker(OneshotReceiver<T> receiver, std::thread thread = {})
        : receiver_(std::move(receiver)), thread_(std::move(thread)) {}
    Worker(Worker&&) noexcept = default;
    Worker& operator=(Worker&& other) noexcept {
        if (this != &other) {
            join();
            receiver_ = std::move(other.receiver_);
            thread_ = std::move(other.thread_);
        }
        return *this;
    }
    ~Worker() { join(); }

    // The message if it has arrived; never blocks.
    std::optional<T> try_receive() { return receiver_.try_receive(); }
    // The worker ended without a message, and none will come.
    bool abandoned() const { return receiver_.abandoned(); }
    // The message once it is there, `when_abandoned` once none can come, nothing before.
    std::optional<T> receive_or(T when_abandoned) {
        std::optional<T> message = receiver_.try_receive();
        if (!message && receiver_.abandoned()) {
            message = std::move(when_abandoned);
        }
        return message;
    }
    // Waits for a joined worker's thread to end; its message, if it sent one, is there after.
    // Nothing for a detached one.
    void join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    OneshotReceiver<T> receiver_;
    std::thread thread_;
};

// Starts `task` on a thread of `priority`; the system's reason when it cannot. The caller joins
// or detaches the thread.
std::expected<std::thread, std::string>
start_worker_thread(std::function<void()> task, WorkerPriority priority,
                    const StartThread& start = start_thread);

// Starts a worker that sends `work()`. A failure of the work, even running out of memory, sends
// `failed(its text)` instead; should that fail too, the channel is left abandoned. Nothing when
// no thread could be started and the options say that means no worker.
template <typename T, typename Work, typename Failed>
std::optional<Worker<T>> start_worker(Work work, Failed failed, WorkerOptions options = {}) {
    struct Job {
        OneshotSender<T> sender;
        Work work;
        Failed failed;
        std::function<void()> wake;

        void run() {
            try {
                sender.send(work(), wake);
            } catch (const std::exception& failure) {
                try {
                    sender.send(failed(std::string(failure.what())), wake);
                } catch (const std::exception&) {
                    return;
                }
            }
        }
    };
    auto [sender, receiver] = make_oneshot<T>();
    // Shared, because a thread's task is copyable; the thread holds the only owner, so what the
    // work holds is let go of there, not on the caller's thread.
    auto job =
        std::make_shared<Job>(std::move(sender), std::move(work), failed, std::move(options.wake));
    std::expected<std::thread, std::string> thread = start_worker_thread(
        [job = std::move(job)] { job->run(); }, options.priority, options.start);
    if (!thread) {
        if (options.no_thread == WhenNoThread::NoWorker) {
            return std::nullopt;
        }
        auto [failed_sender, failed_receiver] = make_oneshot<T>();
        failed_sender.send(failed(std::move(thread.error())));
        return Worker<T>(std::move(failed_receiver));
    }
    if (options.end == WorkerEnd::Detached) {
        thread->detach();
        return Worker<T>(std::move(receiver));
    }
    return Worker<T>(std::move(receiver), std::move(*thread));
}

// The worker's message, or `when_abandoned` for one that ended without it, after which the
// worker is dropped; nothing while it still works.
template <typename T>
std::optional<T> take(std::optional<Worker<T>>& worker, T when_abandoned) {
    std::optional<T> message = worker->receive_or(std::move(when_abandoned));
    if (message) {
        worker.reset();
    }
    return message;
}

} // namespace tovrin::platform
