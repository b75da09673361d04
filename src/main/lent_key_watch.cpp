#include "main/lent_key_watch.h"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(_WIN32)
#include "main/key_press_log.h"
#include "main/x11_key_events.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tovrin::runner {
namespace {

KeySym keysym_of(XKeyEvent key) {
    KeySym keysym = NoSymbol;
    char text[16];
    XLookupString(&key, text, sizeof text, &keysym, nullptr);
    return keysym;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

class LentKeyWatch final : public PressTexts {
public:
    LentKeyWatch(DisplayConnection display, FileDescriptor stop)
        : display_(std::move(display)), stop_(std::move(stop)),
          thread_([this] { read_presses(); }) {}
    LentKeyWatch(const LentKeyWatch&) = delete;
    LentKeyWatch& operator=(const LentKeyWatch&) = delete;

    ~LentKeyWatch() override {
        const std::uint64_t one = 1;
        if (write(stop_.get(), &one, sizeof one) != sizeof one) {
            thread_.detach(); // cannot be woken; it ends with the process
            return;
        }
        thread_.join();
    }

    PressReading read_press(const SDL_SysWMmsg& message) override {
        if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeyPress) {
            return {};
        }
        const XKeyEvent& key = message.msg.x11.event.xkey;
        // The same look-up SDL makes of this event next, against the map as it is by now.
        return tovrin::runner::read_press(log_, static_cast<std::uint32_t>(key.time), key.keycode,
                                          static_cast<std::uint32_t>(keysym_of(key)));
    }

private:
    void read_presses() {
        Display* display = display_.get();
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MappingNotify) {
                    XRefreshKeyboardMapping(&event.xmapping);
                } else if (event.type == KeyPress) {
                    log_.record({.time = static_cast<std::uint32_t>(event.xkey.time),
                                 .keycode = event.xkey.keycode,
                                 .keysym = static_cast<std::uint32_t>(keysym_of(event.xkey))});
                }
            }
            pollfd waits[2] = {{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0},
                               {.fd = stop_.get(), .events = POLLIN, .revents = 0}};
            if (poll(waits, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            if (waits[1].revents != 0 || (waits[0].revents & (POLLERR | POLLHUP)) != 0) {
                return;
            }
        }
    }

    DisplayConnection display_;
    FileDescriptor stop_;
    KeyPressLog log_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<PressTexts> watch_lent_keys(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    DisplayConnection display(XOpenDisplay(XDisplayString(info.info.x11.display)));
    FileDescriptor stop(eventfd(0, EFD_CLOEXEC));
    if (!display || stop.get() < 0) {
        return nullptr;
    }
    XSelectInput(display.get(), info.info.x11.window, KeyPressMask);
    XFlush(display.get());
    pass_x_key_events();
    return std::make_unique<LentKeyWatch>(std::move(display), std::move(stop));
}

} // namespace tovrin::runner
#else
namespace tovrin::runner {

std::unique_ptr<PressTexts> watch_lent_keys(SDL_Window*) {
    return nullptr;
}

} // namespace tovrin::runner
#endif
