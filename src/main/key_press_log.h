#pragma once
// Key presses with the key symbol the keyboard map gave them at the moment they were sent.
//
// A program that types a character the keyboard map lacks lends it a spare key code for a few
// milliseconds. A window that reads its events later than that looks the key up in a map that
// has already changed again. A watcher with a connection of its own reads each press as soon as
// it is sent and records it here; the window then takes the record of each press it reads.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace tovrin::runner {

struct KeyPressRecord {
    std::uint32_t time = 0; // the server's time of the press, in milliseconds
    std::uint32_t keycode = 0;
    std::uint32_t keysym = 0;
};

// Shared between the watcher's thread (record) and the window's (take).
class KeyPressLog {
public:
    // The oldest records go first once this many wait.
    static constexpr std::size_t capacity = 512;

    void record(KeyPressRecord press);
    // The key symbol of the oldest recorded press with this time and key code. That record and
    // all older ones are dropped: both connections see the presses in the same order, and a
    // press the window never reads as a key (an input method took it) is simply passed over.
    std::optional<std::uint32_t> take(std::uint32_t time, std::uint32_t keycode);

private:
    std::mutex mutex_;
    std::deque<KeyPressRecord> presses_;
};

// The text of a key symbol that stands for one character (Latin-1 and Unicode key symbols),
// else empty.
std::string keysym_text(std::uint32_t keysym);

// A press as it was sent.
struct PressReading {
    // The key symbol it was sent with, when recorded.
    std::optional<std::uint32_t> sent_keysym;
    // What it typed when the map the window reads now differs from the one it was sent with:
    // the recorded symbol's text (possibly empty). Nothing when the two agree or the press was
    // not recorded, so the window's own reading (with its dead keys and input method) stands.
    std::optional<std::string> text;
};

PressReading read_press(KeyPressLog& log, std::uint32_t time, std::uint32_t keycode,
                        std::uint32_t keysym_now);

} // namespace tovrin::runner
