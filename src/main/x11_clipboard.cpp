/*
 * Serves and reads the X11 clipboard on a thread of its own, with its own display connection and a
 * tiny window that is never mapped. Callers leave set_text and text requests in Requests under the
 * mutex, wake the thread through an eventfd and wait on `changed`. The thread takes the requests,
 * passes X events to the owner and the reader, and sleeps in poll. While it runs, it alone uses
 * the display. The destructor stops and joins it before the connection is closed.
 */
#include "main/x11_clipboard.h"

#include "main/x11_atoms.h"
#include "main/x11_selection_owner.h"
#include "main/x11_selection_reader.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tovrin::runner {

using Clock = std::chrono::steady_clock;

// What the window's thread asks of the clipboard's thread, under `mutex`.
struct Requests {
    // Holds a value only while a text waits for the thread; a newer text replaces one not yet
    // taken.
    std::optional<std::shared_ptr<const std::string>> offer;
    bool offer_taken = false;
    bool read = false;
    // Counts the reads asked for; an outcome counts only for the newest.
    unsigned asked = 0;
    bool abandon_read = false;
    bool stop = false;
    std::optional<X11Clipboard::ReadOutcome> outcome;
    // The reader moves this forward as data arrives, so patience limits the silence between
    // pieces, not the whole read.
    Clock::time_point last_progress;
};

// Members are initialised in the order declared, so display, window and atoms must stay above
// owner and reader, which are built from them.
struct X11Clipboard::Connection {
    Display* display;
    Window window;
    Window sdl_window;
    x11::Atoms atoms;
    int wake_fd;
    x11::SelectionOwner owner;
    x11::SelectionReader reader;
    std::mutex mutex;
    std::condition_variable changed;
    Requests requests;
    unsigned serving = 0; // the read the thread works on
    std::thread thread;

    Connection(Display* display, Window window, Window sdl_window, int wake_fd)
        : display(display), window(window), sdl_window(sdl_window),
          atoms(x11::Atoms::look_up(display)), wake_fd(wake_fd), owner(display, window, atoms),
          reader(
              display, window, atoms, [this](x11::ReadResult result) { finish_read(result); },
              [this] { note_progress(); }) {}

    // Runs after ~X11Clipboard has joined the thread, so nothing else is using the display.
    ~Connection() {
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        close(wake_fd);
    }

    void wake() const {
        const std::uint64_t one = 1;
        // The eventfd keeps its count, so a wake sent before the thread reaches poll is not lost.
        // A write fails for a full counter only when the descriptor is readable already, so the
        // result can be ignored.
        [[maybe_unused]] const auto written = write(wake_fd, &one, sizeof one);
    }

    void finish_read(x11::ReadResult result) {
        settle(result ? ReadOutcome{Read::Done, std::move(*result)}
                      : ReadOutcome{Read::Failed, {}});
    }

    void settle(ReadOutcome outcome) {
        const std::scoped_lock lock(mutex);
        // If read 1 timed out and read 2 has been asked for, a late result for 1 finds serving 1
        // and asked 2, and is dropped.
        if (serving == requests.asked) {
            requests.outcome = std::move(outcome);
            changed.notify_all();
        }
    }

    void note_progress() {
        const std::scoped_lock lock(mutex);
        requests.last_progress = Clock::now();
        changed.notify_all();
    }

    void start_read() {
        const Window holder = XGetSelectionOwner(display, atoms.clipboard);
        if (holder == None) {
            finish_read(std::string());
        } else if (holder == window) {
            // The text is at hand, so no transfer from this window to itself is needed.
            finish_read(owner.held() ? *owner.held() : std::string());
        } else if (holder == sdl_window) {
            // SDL's window is served by SDL's event handling, not by this thread. If the caller is
            // the thread that runs it, it is blocked in text() and could not answer, so it is told
            // to ask SDL directly.
            settle({Read::HeldBySdlWindow, {}});
        } else {
            reader.start();
        }
    }

    // Bool: whether to go on.
    bool take_requests() {
        std::unique_lock lock(mutex);
        if (requests.stop) {
            return false;
        }
        std::optional<std::shared_ptr<const std::string>> offer = std::move(requests.offer);
        // Moving from an optional leaves it engaged; without the reset the next round would take
        // an offer with a null pointer.
        requests.offer.reset();
        const bool abandon = std::exchange(requests.abandon_read, false);
        const bool read = std::exchange(requests.read, false);
        serving = requests.asked;
        // The work below runs unlocked because start_read can reach settle, which locks the same
        // mutex.
        lock.unlock();
        if (offer) {
            owner.own(std::move(*offer));
            const std::scoped_lock taken(mutex);
            requests.offer_taken = true;
            changed.notify_all();
        }
        // Abandon comes before read: after a timeout and a quick new read both flags can be set,
        // and the other order would stop the new one.
        if (abandon) {
            reader.abandon();
        }
        if (read) {
            start_read();
        }
        return true;
    }

    void handle(XEvent& event) {
        switch (event.type) {
        case SelectionRequest:
            owner.on_request(event.xselectionrequest);
            break;
        case SelectionClear:
            owner.on_clear(event.xselectionclear);
            break;
        case SelectionNotify:
            reader.on_notify(event.xselection);
            break;
        case PropertyNotify:
            // Changes on our own window concern a text being read; those on other windows concern
            // programs that are being sent ours.
            if (event.xproperty.window == window) {
                reader.on_property(event.xproperty);
            } else {
                owner.on_property(event.xproperty);
            }
            break;
        default:
            break;
        }
    }

    void run() {
        while (take_requests()) {
            // Xlib may already have events in its own queue, which poll on the socket would not
            // report, so the queue is emptied before sleeping.
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                handle(event);
            }
            owner.drop_stalled(Clock::now());
            // poll does not send Xlib's buffered requests, so without this answers could sit
            // unsent during the sleep.
            XFlush(display);
            std::array<pollfd, 2> watched = {pollfd{ConnectionNumber(display), POLLIN, 0},
                                             pollfd{wake_fd, POLLIN, 0}};
            // Woken only by the server or the window, so that an idle window costs nothing;
            // while a transfer runs, once a second to drop a reader that stopped.
            const int wait_ms = owner.transferring() ? 1000 : -1;
            if (poll(watched.data(), watched.size(), wait_ms) > 0 &&
                (watched[1].revents & POLLIN)) {
                // Reading resets the count; otherwise poll would return at once every time.
                // Several wakes may merge into one, as take_requests collects everything pending.
                std::uint64_t count = 0;
                [[maybe_unused]] const auto read_bytes = ::read(wake_fd, &count, sizeof count);
            }
        }
    }
};

std::unique_ptr<X11Clipboard> X11Clipboard::connect(const char* display_name,
                                                    unsigned long sdl_window) {
    Display* display = XOpenDisplay(display_name);
    if (display == nullptr) {
        return nullptr;
    }
    const int wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd < 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    XSetWindowAttributes attributes{};
    // Incremental transfers depend on PropertyNotify, which the server sends only to clients that
    // selected it.
    attributes.event_mask = PropertyChangeMask;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0,
                                        InputOnly, CopyFromParent, CWEventMask, &attributes);
    auto connection = std::make_unique<Connection>(display, window, sdl_window, wake_fd);
    // Started last, once the connection is complete. The raw pointer stays good because moving the
    // unique_ptr does not move the Connection.
    connection->thread = std::thread([raw = connection.get()] { raw->run(); });
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(connection)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Clipboard::~X11Clipboard() {
    {
        const std::scoped_lock lock(connection_->mutex);
        connection_->requests.stop = true;
    }
    // Without the wake, a thread in an endless poll would not see stop, and join would hang.
    connection_->wake();
    connection_->thread.join();
}

void X11Clipboard::set_text(std::string text) {
    Connection& connection = *connection_;
    std::unique_lock lock(connection.mutex);
    connection.requests.offer = std::make_shared<const std::string>(std::move(text));
    connection.requests.offer_taken = false;
    connection.wake();
    // Waits at most a second so that a stuck server cannot freeze the window. After that the offer
    // stays queued for the thread.
    connection.changed.wait_for(lock, std::chrono::seconds(1),
                                [&] { return connection.requests.offer_taken; });
}

X11Clipboard::ReadOutcome X11Clipboard::text(std::chrono::milliseconds patience) {
    Connection& connection = *connection_;
    std::unique_lock lock(connection.mutex);
    // Clears what an earlier read may have left after its caller gave up.
    connection.requests.outcome.reset();
    connection.requests.read = true;
    ++connection.requests.asked;
    connection.requests.last_progress = Clock::now();
    connection.wake();
    while (!connection.requests.outcome) {
        // With 3 seconds of patience, a piece arriving at second 2 moves the deadline from 3 to 5.
        const Clock::time_point deadline = connection.requests.last_progress + patience;
        // Progress or an outcome may come in between the timeout and retaking the lock, so both
        // are checked again before giving up.
        if (connection.changed.wait_until(lock, deadline) == std::cv_status::timeout &&
            !connection.requests.outcome &&
            Clock::now() >= connection.requests.last_progress + patience) {
            connection.requests.abandon_read = true;
            connection.wake();
            return {};
        }
    }
    ReadOutcome outcome = std::move(*connection.requests.outcome);
    connection.requests.outcome.reset();
    return outcome;
}

} // namespace tovrin::runner
