#include "main/ibus_window.h"

#include <utility>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(_WIN32)
#include "main/ibus_connection.h"
#include "main/ibus_input.h"
#include "main/x11_key_events.h"
#include "platform/platform.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tovrin::runner {
namespace {

// Wakes the window each time the daemon's connection has something to read, once the window
// has read what the last wake-up was for.
class ReadableWake {
public:
    // Nothing when the watch could not be given a way to be stopped, or no thread.
    static std::unique_ptr<ReadableWake> start(int fd, Uint32 wake_type) {
        // An eventfd can be polled beside the connection, which lets the destructor interrupt a
        // poll that has no timeout.
        const int stop = eventfd(0, EFD_CLOEXEC);
        if (stop < 0) {
            return nullptr;
        }
        try {
            return std::make_unique<ReadableWake>(fd, wake_type, stop);
        } catch (const std::system_error&) {
            // When the thread cannot start, the constructor throws and the destructor does not
            // run, so the descriptor has to be closed here.
            close(stop);
            return nullptr;
        }
    }

    // Takes stop, an eventfd, over.
    ReadableWake(int fd, Uint32 wake_type, int stop)
        : fd_(fd), wake_type_(wake_type), stop_(stop), thread_([this] { watch(); }) {}
    // The thread holds a pointer to this object, so it must neither be copied nor move in memory.
    ReadableWake(const ReadableWake&) = delete;
    ReadableWake& operator=(const ReadableWake&) = delete;
    ~ReadableWake() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        // The thread may be in either of two waits: the notification ends the one for arming, the
        // write below ends the poll.
        armed_changed_.notify_one();
        // Adding one to a fresh eventfd's count cannot block or fail.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(stop_, &one, sizeof one);
        thread_.join();
        // Only after the join, as the thread may be polling this descriptor until then.
        close(stop_);
    }

    // Call it after reading the connection: poll reports data still unread at once, which would
    // cause another wake-up for the same data.
    void rearm() {
        {
            const std::scoped_lock lock(mutex_);
            armed_ = true;
        }
        armed_changed_.notify_one();
    }

private:
    void watch() {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                // Without this wait, poll would return again and again until the window had read
                // the data, filling SDL's queue with wake-ups.
                armed_changed_.wait(lock, [this] { return armed_ || stopping_; });
                if (stopping_) {
                    return;
                }
            }
            pollfd waits[2] = {{.fd = fd_, .events = POLLIN, .revents = 0},
                               {.fd = stop_, .events = POLLIN, .revents = 0}};
            if (poll(waits, 2, -1) < 0) {
                if (errno == EINTR) {
                    // A signal interrupted the poll; armed_ is still true, so the next turn goes
                    // straight back to it.
                    continue;
                }
                return;
            }
            // A closed or broken connection would make each later poll return at once, so the
            // watch ends for good.
            if (waits[1].revents != 0 || (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL))) {
                return;
            }
            {
                // Disarm before pushing the event: the window may handle it and call rearm
                // immediately, and clearing the flag afterwards would lose that.
                const std::scoped_lock lock(mutex_);
                armed_ = false;
            }
            SDL_Event wake{};
            wake.type = wake_type_;
            SDL_PushEvent(&wake);
        }
    }

    // Borrowed from the connection, which must stay open until the thread is joined; stop_ is
    // owned.
    int fd_;
    Uint32 wake_type_;
    int stop_;
    std::mutex mutex_;
    std::condition_variable armed_changed_;
    // Starts armed, so the first data wakes the window without a rearm.
    bool armed_ = true;
    bool stopping_ = false;
    // Declared last because members are initialised in this order: the thread uses the ones above
    // as soon as it starts.
    std::thread thread_;
};

XKeyboard window_keyboard(Display* display, Window window) {
    return {
        .read_key = [](const SDL_SysWMmsg& message) -> std::optional<XKeyRead> {
            if (message.subsystem != SDL_SYSWM_X11) {
                return std::nullopt;
            }
            // A copy, since XLookupString takes a pointer to an event it may change and the
            // message is const.
            XEvent event = message.msg.x11.event;
            if (event.type != KeyPress && event.type != KeyRelease) {
                return std::nullopt;
            }
            // The look-up SDL makes of the same event.
            KeySym keysym = NoSymbol;
            char text[16];
            XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
            return XKeyRead{.press = event.type == KeyPress,
                            .keycode = event.xkey.keycode,
                            .state = event.xkey.state,
                            .keysym = static_cast<std::uint32_t>(keysym)};
        },
        .base_keysym =
            [display](std::uint32_t keycode) {
                // Group 0 and level 0 select the unshifted symbol of the first layout, whichever
                // group is active.
                return static_cast<std::uint32_t>(
                    XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0));
            },
        .scancode_of = [](SDL_Keycode key) { return SDL_GetScancodeFromKey(key); },
        .held_modifiers = [] { return static_cast<Uint16>(SDL_GetModState()); },
        .window_origin =
            [display, window] {
                int x = 0;
                int y = 0;
                Window child = None;
                // Translates the window's corner (0, 0) into the root window's coordinates. Xlib
                // requires child, but its value is not used.
                XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                      &child);
                return SDL_Point{x, y};
            },
    };
}

class WindowIbusInput final : public InputMethod {
public:
    WindowIbusInput(std::unique_ptr<IbusConnection> connection, XKeyboard keyboard,
                    std::optional<Uint32> wake_type)
        : fd_(connection->file_descriptor()), input_(std::move(connection), std::move(keyboard)),
          wake_(wake_type ? ReadableWake::start(fd_, *wake_type) : nullptr) {}

    std::optional<KeyAnswer> offer_key(const SDL_SysWMmsg& message,
                                       std::optional<std::uint32_t> sent_keysym) override {
        return input_.offer_key(message, sent_keysym);
    }
    std::vector<SDL_Event> take_events() override {
        // Read first, rearm after, so that the watch does not fire for signals already being
        // collected. offer_key leaves the watch as it is.
        std::vector<SDL_Event> events = input_.take_events();
        if (wake_) {
            wake_->rearm();
        }
        return events;
    }
    void set_focus(bool focused) override { input_.set_focus(focused); }
    void reset() override { input_.reset(); }
    void set_cursor_rect(const SDL_Rect& rect) override { input_.set_cursor_rect(rect); }

private:
    // Declared before input_ so that the descriptor is read while the constructor's argument still
    // holds the connection; initialising input_ moves it away.
    int fd_;
    IbusInput input_;
    // Without it, what the daemon says on its own waits for the frame loop's next turn. After
    // the input: it stops watching before the connection closes.
    std::unique_ptr<ReadableWake> wake_;
};

// SDL's choice of fcitx (named by SDL_IM_MODULE, or by XMODIFIERS when that names none) is
// left to SDL.
bool fcitx_chosen() {
    // Once this variable is found it decides alone: with "ibus" here, an XMODIFIERS naming fcitx
    // is not looked at.
    if (const auto module = platform::env("SDL_IM_MODULE")) {
        return *module == "fcitx";
    }
    const auto modifiers = platform::env("XMODIFIERS");
    return modifiers && modifiers->find("@im=fcitx") != std::string::npos;
}

} // namespace

PendingIbus PendingIbus::open() {
    return PendingIbus(fcitx_chosen() ? nullptr : IbusConnection::open());
}

SdlInputMethodOff::SdlInputMethodOff(bool on) {
    if (!on) {
        return;
    }
    // The old value is saved before it is overwritten; an empty optional inside Kept records that
    // the variable was not set.
    config_home_ = Kept{"XDG_CONFIG_HOME", platform::env("XDG_CONFIG_HOME")};
    // /dev/null is not a directory, so no path below it can be opened. The change holds for the
    // whole process until the destructor runs.
    setenv("XDG_CONFIG_HOME", "/dev/null", 1);
    // SDL turns its X input method off by itself only when XMODIFIERS names ibus.
    const auto modifiers = platform::env("XMODIFIERS");
    // If ibus is already named, modifiers_ stays empty and the destructor leaves the variable
    // alone.
    if (!modifiers || modifiers->find("@im=ibus") == std::string::npos) {
        modifiers_ = Kept{"XMODIFIERS", modifiers};
        setenv("XMODIFIERS", "@im=none", 1);
    }
}

SdlInputMethodOff::~SdlInputMethodOff() {
    for (const auto& kept : {config_home_, modifiers_}) {
        if (!kept) {
            continue;
        }
        // A variable that was not set must be removed again, as an empty value is not the same as
        // none.
        if (kept->value) {
            setenv(kept->name, kept->value->c_str(), 1);
        } else {
            unsetenv(kept->name);
        }
    }
}

std::unique_ptr<InputMethod> PendingIbus::start(SDL_Window* window,
                                                std::optional<Uint32> wake_type) && {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo requires the version to be filled in beforehand.
    SDL_VERSION(&info.version);
    // On any of these failures the connection stays with this object and closes with it; on
    // success it is moved into the input method, so start can succeed only once.
    if (!connection_ || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    pass_x_key_events();
    return std::make_unique<WindowIbusInput>(
        std::move(connection_), window_keyboard(info.info.x11.display, info.info.x11.window),
        wake_type);
}

} // namespace tovrin::runner
#else
namespace tovrin::runner {

// An empty definition completes the type, which the unique_ptr needs for the members defined at
// the end.
class IbusConnection {};

PendingIbus PendingIbus::open() {
    return PendingIbus(nullptr);
}

SdlInputMethodOff::SdlInputMethodOff(bool) {}
SdlInputMethodOff::~SdlInputMethodOff() = default;

std::unique_ptr<InputMethod> PendingIbus::start(SDL_Window*, std::optional<Uint32>) && {
    return nullptr;
}

} // namespace tovrin::runner
#endif

namespace tovrin::runner {

PendingIbus::PendingIbus(std::unique_ptr<IbusConnection> connection)
    : connection_(std::move(connection)) {}
// Defaulted here and not in the header, where IbusConnection is only declared: destroying the
// unique_ptr needs the complete type.
PendingIbus::PendingIbus(PendingIbus&& other) noexcept = default;
PendingIbus::~PendingIbus() = default;

} // namespace tovrin::runner
