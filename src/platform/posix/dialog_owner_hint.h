#pragma once
// Marks the windows of a dialog program as belonging to the program's own window
// (WM_TRANSIENT_FOR), so that a window manager keeps the dialog above it and treats it as
// its dialog. For a dialog program that ignores the request to attach itself: zenity 3.44's
// file selection does (its message dialogs do not).

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace tovrin::platform::posix {

class DialogOwnerHint {
public:
    // Watches the X display for the top-level windows of process `child` and marks each,
    // until one of them is on screen, `stop` is called or a few seconds have passed.
    DialogOwnerHint(pid_t child, std::uint32_t owner_window);
    DialogOwnerHint(const DialogOwnerHint&) = delete;
    DialogOwnerHint& operator=(const DialogOwnerHint&) = delete;
    ~DialogOwnerHint();

    // Ends the watch; called before the child is reaped, so its id is never matched to
    // another process.
    void stop();

private:
    void watch(pid_t child, std::uint32_t owner_window);
    // Waits one polling interval; false once stopped.
    bool pause();

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::thread watcher_;
};

} // namespace tovrin::platform::posix
