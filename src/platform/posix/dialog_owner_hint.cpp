/*
 * Finds the windows of a child process on the X display and sets WM_TRANSIENT_FOR on them to the
 * owner's window. The constructor starts a thread that runs watch, which scans the window tree
 * once per pause and matches windows by their _NET_WM_PID property. It finishes after a round that
 * saw a matching window on screen, when the attempts run out, or when stop sets the shared flag.
 * The mutex guards that flag, and the condition variable cuts a pause short. The destructor stops
 * the thread and joins it.
 */
#include "platform/posix/dialog_owner_hint.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>
#include <xcb/xcb.h>

namespace tovrin::platform::posix {
namespace {

using namespace std::chrono_literals;

constexpr auto poll_interval = 20ms;
constexpr int poll_count = 250; // 5 s: a dialog program that shows nothing by then never will

// xcb allocates replies with malloc, so they go back through free and not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE here
    // means the request failed.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0,
                        static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<xcb_window_t> children_of(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    // A window can vanish between being listed and being queried; it then simply has no children.
    if (!reply) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    return {children, children + xcb_query_tree_children_length(reply.get())};
}

// The top-level windows and, for a window manager that puts each into a frame of its own,
// the windows inside the frames.
std::vector<xcb_window_t> candidate_windows(xcb_connection_t* connection, xcb_window_t root) {
    std::vector<xcb_window_t> windows = children_of(connection, root);
    // The count is taken before the loop appends to the list, so the search goes one level below
    // the top-level windows and no deeper.
    const std::size_t top_level = windows.size();
    for (std::size_t i = 0; i < top_level; ++i) {
        const std::vector<xcb_window_t> inner = children_of(connection, windows[i]);
        windows.insert(windows.end(), inner.begin(), inner.end());
    }
    return windows;
}

bool belongs_to(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pid_atom,
                pid_t child) {
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pid_atom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // Accepts just a single 32-bit value, 4 bytes long. A window without the property answers with
    // format 0 and is turned down here.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
        return false;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) ==
           static_cast<std::uint32_t>(child);
}

bool is_viewable(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped, so a window inside a frame
    // that is still hidden does not count as shown.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

// watcher_ is the last member declared, so the mutex, the condition variable and the flag exist
// before the thread uses them.
DialogOwnerHint::DialogOwnerHint(pid_t child, std::uint32_t owner_window)
    : watcher_([this, child, owner_window] { watch(child, owner_window); }) {}

DialogOwnerHint::~DialogOwnerHint() {
    stop();
    watcher_.join();
}

void DialogOwnerHint::stop() {
    {
        // Setting the flag under the lock keeps it from slipping in between the waiter's check and
        // its sleep, where the wake-up would be lost.
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
}

bool DialogOwnerHint::pause() {
    std::unique_lock lock(mutex_);
    // wait_for returns the flag's value: a plain timeout gives false, so pause returns true and
    // the watch goes on.
    return !wake_.wait_for(lock, poll_interval, [this] { return stopped_; });
}

// Errors come back as values (a missing reply) on this connection of its own; nothing here
// touches the process-wide state of the window's own X connection.
void DialogOwnerHint::watch(pid_t child, std::uint32_t owner_window) {
    int screen_number = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(
        xcb_connect(nullptr, &screen_number));
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for, and the object still needs its disconnect.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Steps to the screen named by the display: screen 1 takes one step from the first.
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return;
    }
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pid_atom = intern(connection.get(), "_NET_WM_PID");
    if (pid_atom == XCB_ATOM_NONE) {
        return;
    }

    std::set<xcb_window_t> marked;
    // Pausing comes before each scan, so no new round begins once stop has been called.
    for (int attempt = 0; attempt < poll_count && pause(); ++attempt) {
        bool shown = false;
        for (const xcb_window_t window : candidate_windows(connection.get(), root)) {
            if (!belongs_to(connection.get(), window, pid_atom, child)) {
                continue;
            }
            // Each window is marked once, while windows that appear in later rounds are still
            // picked up.
            if (marked.insert(window).second) {
                xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, window,
                                    XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                                    &owner_window);
            }
            // The loop carries on after a visible window, so the child's other windows in this
            // round are marked too.
            shown = shown || is_viewable(connection.get(), window);
        }
        // Property changes wait in xcb's buffer; they must be sent before the return below drops
        // the connection.
        xcb_flush(connection.get());
        if (shown) {
            return;
        }
    }
}

} // namespace tovrin::platform::posix
