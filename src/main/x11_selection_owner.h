#pragma once
// Serving the CLIPBOARD selection: the text as UTF8_STRING, text/plain;charset=utf-8, TEXT
// and (Latin-1) STRING, and the list of those targets. A text larger than one request goes in
// pieces (INCR): each piece waits until the reader deleted the last one, so a slow reader
// takes as long as it likes while the others are served.

#include "main/x11_atoms.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tovrin::runner::x11 {

class SelectionOwner {
public:
    using Clock = std::chrono::steady_clock;

    SelectionOwner(Display* display, Window window, const Atoms& atoms);

    // Takes the selection with that text; false when the server gave it to someone else.
    bool own(std::shared_ptr<const std::string> text);
    // The text while this window holds the selection.
    const std::shared_ptr<const std::string>& held() const { return held_; }

    void on_request(const XSelectionRequestEvent& request);
    void on_clear(const XSelectionClearEvent& clear);
    // A property of a reader's window changed: the next piece when it took the last one.
    void on_property(const XPropertyEvent& event);
    // Drops the transfers whose reader stopped taking pieces.
    void drop_stalled(Clock::time_point now);
    // A large text is still being handed out in pieces: stalled readers are then looked for.
    bool transferring() const { return !transfers_.empty(); }

private:
    struct Transfer {
        Window reader;
        Atom property;
        Atom type;
        std::shared_ptr<const std::string> data;
        std::size_t sent = 0;
        Clock::time_point last_move;
    };

    bool answer(const XSelectionRequestEvent& request, Atom property);
    void send(Window reader, Atom property, Atom type, std::shared_ptr<const std::string> data);
    void end(std::vector<Transfer>::iterator transfer);

    Display* display_;
    Window window_;
    const Atoms& atoms_;
    std::size_t piece_;
    std::shared_ptr<const std::string> held_;
    std::vector<Transfer> transfers_;
};

} // namespace tovrin::runner::x11
