/*
 * Starts the threads workers run on, and turns the system's refusal of a thread into an error
 * value that start_worker can act on.
 */
#include "platform/worker.h"

#include "platform/platform.h"

#include <system_error>

namespace tovrin::platform {

std::thread start_thread(std::function<void()> task) {
    return std::thread(std::move(task));
}

std::expected<std::thread, std::string>
start_worker_thread(std::function<void()> task, WorkerPriority priority, const StartThread& start) {
    try {
        // The priority is lowered inside the new thread, before its task, so the caller's own
        // stays unchanged.
        return start([task = std::move(task), priority] {
            if (priority == WorkerPriority::Lower) {
                lower_thread_priority();
            }
            task();
        });
    } catch (const std::system_error& failure) {
        return std::unexpected(std::string(failure.what()));
    }
}

} // namespace tovrin::platform
