#pragma once
// The atoms the clipboard code names, looked up once per connection, and the property reads
// and text conversions both sides of a transfer share.

#include <X11/Xlib.h>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::runner::x11 {

struct Atoms {
    Atom clipboard;
    Atom targets;
    Atom incr;
    Atom utf8_string;
    Atom text_plain_utf8; // text/plain;charset=utf-8
    Atom text;
    Atom string; // ISO Latin-1

    static Atoms look_up(Display* display);
};

struct Property {
    Atom type = None;
    int format = 8;
    std::string bytes; // for format 32, the values as the longs Xlib hands them out
};

// The whole property, read in pieces so any size comes through, then deleted (which tells an
// incremental sender to go on). Nothing when the window or the property is gone.
std::optional<Property> take_property(Display* display, Window window, Atom property);

// The largest property one request may write, leaving room for the request's own fields.
std::size_t largest_request_bytes(Display* display);

std::string latin1_from_utf8(std::string_view utf8);
std::string utf8_from_latin1(std::string_view latin1);

} // namespace tovrin::runner::x11
