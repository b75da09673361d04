#pragma once
// The X11 CLIPBOARD over a display connection of its own, served and read on a thread of its
// own: the window keeps serving a large copy to a slow reader without holding up its frames,
// and a text of any size goes both ways in pieces (INCR).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::runner {

class X11Clipboard {
public:
    enum class Read : std::uint8_t { Done, Failed, HeldBySdlWindow };
    struct ReadOutcome {
        Read status = Read::Failed;
        std::string text;
    };

    // Connects to the named display; nothing when it cannot. `sdl_window` is the window whose
    // selection SDL itself answers for (its text fields copy through SDL).
    static std::unique_ptr<X11Clipboard> connect(const char* display_name,
                                                 unsigned long sdl_window);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the selection with this text; returns once the server has been asked (or after a
    // second), so that what a program reads next is this text.
    void set_text(std::string text);
    // The clipboard's text, waiting for its owner as long as pieces keep coming at most
    // `patience` apart.
    ReadOutcome text(std::chrono::milliseconds patience);

    struct Connection;

private:
    explicit X11Clipboard(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace tovrin::runner
