#pragma once
// The window's own ibus input context on X11, in place of SDL's: SDL 2.26 ignores the keys an
// engine forwards back, so Backspace, Enter and the arrows did nothing while an engine that
// forwards them (Hangul at its defaults) was on.

#include "main/input_method.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::runner {

class IbusConnection;

// The daemon's connection, opened before SDL opens the display so that SDL can be kept from
// starting its own, and handed to the window once it is there.
class PendingIbus {
public:
    // None without a daemon for this display, and on Windows.
    static PendingIbus open();
    PendingIbus(PendingIbus&& other) noexcept;
    PendingIbus& operator=(PendingIbus&&) = delete;
    ~PendingIbus();
    explicit operator bool() const { return connection_ != nullptr; }

    // The input method over the connection for an X11 window, or nothing for another kind; it
    // wakes the window with an event of wake_type when the daemon says something on its own.
    std::unique_ptr<InputMethod> start(SDL_Window* window, std::optional<Uint32> wake_type) &&;

private:
    explicit PendingIbus(std::unique_ptr<IbusConnection> connection);
    std::unique_ptr<IbusConnection> connection_;
};

// While one that is on lives, SDL opening the display starts neither its ibus client (it
// looks for the daemon's address file under XDG_CONFIG_HOME, pointed where none can be) nor an
// X input method server (XMODIFIERS "@im=none"), which would both see the keys the window's
// own context takes. The variables are as they were once it ends.
class SdlInputMethodOff {
public:
    explicit SdlInputMethodOff(bool on);
    SdlInputMethodOff(const SdlInputMethodOff&) = delete;
    SdlInputMethodOff& operator=(const SdlInputMethodOff&) = delete;
    ~SdlInputMethodOff();

private:
    struct Kept {
        const char* name;
        std::optional<std::string> value;
    };
    std::optional<Kept> config_home_;
    std::optional<Kept> modifiers_;
};

} // namespace tovrin::runner
