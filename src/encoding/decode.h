#pragma once
// Turning the bytes of a file into the text of a document: the encoding is found by
// byte-order mark, then by the zero bytes of UTF-16 without a mark, then by UTF-8
// well-formedness, and windows-1252 takes everything else; line breaks become LF.

#include "encoding/encoding.h"

#include <string>

namespace tovrin::encoding {

struct Decoded {
    std::string text; // UTF-8, LF breaks only
    Encoding encoding = Encoding::Utf8;
    Eol eol = Eol::Crlf;
    // Some bytes were not valid text and became U+FFFD (only with a UTF-8 mark or UTF-16).
    bool invalid_bytes = false;
    // More than one kind of line break: a save writes `eol` for all of them.
    bool mixed_eols = false;
};

// Never fails. Takes the bytes over: valid UTF-8 is checked and normalised in place and
// becomes the text without a second buffer of the file's size.
Decoded decode(std::string bytes);

} // namespace tovrin::encoding
