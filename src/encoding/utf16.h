#pragma once
// UTF-16 in either byte order, with the WHATWG decoder's handling of malformed input: an
// unpaired surrogate becomes U+FFFD, and so does a trailing odd byte (together with a lead
// surrogate still waiting for its pair, that is one U+FFFD, not two). Line breaks are turned
// into LF in the same pass.

#include "encoding/line_endings.h"

#include <string>
#include <string_view>

namespace tovrin::encoding {

enum class ByteOrder : bool { Little, Big };

struct Utf16Decoded {
    std::string text; // LF breaks only
    bool replaced = false;
    EolTally tally;
};
// Decodes the bytes after the first `skip` (a byte-order mark). Takes the bytes over and gives
// their memory back to the system as it goes, so that a big file and its text are never both
// resident whole.
Utf16Decoded decode_utf16(std::string bytes, std::size_t skip, ByteOrder order);
// The same decoding split into `parts` pieces (at least one), each on a thread of its own and
// decoded in stretches of about `stretch_units` code units; decode_utf16 picks both from the
// size. Declared so that tests can put the edges of pieces and stretches at the units that
// need care.
Utf16Decoded decode_utf16_in_parts(std::string bytes, std::size_t skip, ByteOrder order,
                                   unsigned parts, std::size_t stretch_units);

// Writes the code units of UTF-8 text at `out`, characters above U+FFFF as surrogate pairs, and
// returns the number of bytes written: two for each character, four above U+FFFF.
std::size_t write_utf16(char* out, std::string_view utf8, ByteOrder order);

} // namespace tovrin::encoding
