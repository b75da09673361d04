#pragma once
// Turning a document's text (UTF-8, LF breaks) into the bytes of its file.

#include "encoding/encoding.h"
#include "text/units.h"

#include <string>
#include <string_view>

namespace tovrin {

// Builds the bytes piece by piece, so that a rope can be encoded chunk by chunk without a
// flat copy of the text. Each piece must hold whole characters.
class Encoder {
public:
    // Writes the byte-order mark of the encoding, if it has one.
    Encoder(Encoding encoding, Eol eol);

    // Reserves room for a text of `utf8_bytes` bytes holding at most `line_breaks` LFs, so
    // that the output is allocated once.
    void reserve(ByteDelta utf8_bytes, LineDelta line_breaks);

    void append(std::string_view utf8);
    std::string finish() && { return std::move(bytes_); }

private:
    void append_line(std::string_view utf8);
    void append_break();

    Encoding encoding_;
    Eol eol_;
    std::string bytes_;
};

// A character that windows-1252 lacks is written as "?".
std::string encode(std::string_view text, Encoding encoding, Eol eol);

// Whether every character has a windows-1252 byte, so that an Ansi save loses nothing.
bool representable_in_ansi(std::string_view text);

} // namespace tovrin
