#pragma once
// Turning a document's text (UTF-8, LF breaks) into the bytes of its file.

#include "encoding/encoding.h"

#include <span>
#include <string>
#include <string_view>

namespace tovrin {

// The bytes of a text given in pieces, in order, each holding whole characters, so that a rope
// is encoded chunk by chunk without a flat copy of the text. Big texts are encoded in parts on
// several threads: a first pass sizes each part's bytes exactly, then each part writes straight
// to its place in the one output buffer. A character that windows-1252 lacks is written as "?".
std::string encode_pieces(std::span<const std::string_view> pieces, Encoding encoding, Eol eol);
// The same split into `parts` parts (at least one); encode_pieces picks the count from the
// size. Declared so that tests can put the edges of the parts where they need care.
std::string encode_pieces_in_parts(std::span<const std::string_view> pieces, Encoding encoding,
                                   Eol eol, unsigned parts);

std::string encode(std::string_view text, Encoding encoding, Eol eol);

// Whether every character has a windows-1252 byte, so that an Ansi save loses nothing.
bool representable_in_ansi(std::string_view text);

} // namespace tovrin
