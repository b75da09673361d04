#pragma once
// Block passes that copy text and turn its line breaks into LF on the way: the CR of each CR LF
// pair is dropped and every other CR becomes LF, 16 bytes (or 8 UTF-16 code units) at a time,
// the dropped bytes squeezed out with a byte shuffle. They need SSSE3 and POPCNT, which are
// checked at run time; without them they take nothing. Each pass handles only a leading part of its
// input and says how far it got; the caller finishes with its own byte-by-byte (unit-by-unit) code.
//
// Both stop while a few blocks of input are left: a block looks one byte (unit) past its end,
// and what is left still makes at least 16 bytes of output, so the 8-byte stores never reach
// past the end of what the whole input makes and parts written side by side never touch each
// other. Neither stops between the CR and the LF of a pair.

#include "encoding/line_endings.h"

#include <cstddef>

namespace tovrin::encoding::byte_scan {

struct BlockStep {
    std::size_t read = 0;
    std::size_t written = 0;
};

// Bytes of an ASCII-compatible encoding (UTF-8, windows-1252). `out` may be `bytes` itself or
// lie below it in the same buffer. With `stop_at_non_ascii`, stops before the first block that
// holds a byte of 0x80 or more. Adds the breaks it turned to `tally`.
BlockStep compact_line_breaks(const unsigned char* bytes, std::size_t size, unsigned char* out,
                              bool stop_at_non_ascii, encoding::EolTally& tally);

// UTF-16 code units to UTF-8, over blocks whose units all lie below U+0800 (one or two bytes of
// UTF-8 each; no surrogates); `read` counts units. With `out` null nothing is stored and
// `written` is what would have been.
BlockStep utf16_to_utf8(const unsigned char* units, std::size_t unit_count, bool big_endian,
                        unsigned char* out, encoding::EolTally& tally);

} // namespace tovrin::encoding::byte_scan
