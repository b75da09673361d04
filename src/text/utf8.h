#pragma once
// UTF-8 helpers. Counting and offsets are for text that is already valid UTF-8 (the rope's
// chunks and the strings handed to it); decode is the program's one strict reader, also for
// bytes from outside. Character counts are counts of Unicode scalar values.

#include "text/units.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::text::utf8 {

constexpr bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the text in characters: its bytes that are not continuation bytes, counted
// eight at a time.
text::CharDelta count_chars(std::string_view text);

// Byte offset where character `index` starts; text.size() when the text holds no more
// than `index` characters.
text::ByteOffset byte_offset(std::string_view text, text::CharIndex index);

struct Decoded {
    char32_t scalar = 0;
    std::size_t length = 0;
    bool valid = false;
};

// The scalar value at the start of a non-empty text, read by the strict rules of Unicode: no
// overlong forms, no surrogates, nothing above U+10FFFF. Bytes that do not start a
// well-formed sequence give U+FFFD, not valid, covering the maximal subpart of the
// ill-formed sequence (at least one byte), so a lossy reader writes one U+FFFD per step and
// always makes progress.
Decoded decode(std::string_view text);

inline constexpr char32_t replacement_character = U'\uFFFD';

constexpr bool is_scalar_value(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// 1 to 4; a value that is no scalar value is written as U+FFFD, 3 bytes.
constexpr std::size_t encoded_length(char32_t scalar) {
    return scalar < 0x80 ? 1 : scalar < 0x800 ? 2 : scalar < 0x10000 || scalar > 0x10FFFF ? 3 : 4;
}

// Writes encoded_length(scalar) bytes at out and returns that count.
constexpr std::size_t write(char* out, char32_t scalar) {
    if (!is_scalar_value(scalar)) {
        scalar = replacement_character;
    }
    if (scalar < 0x80) {
        out[0] = static_cast<char>(scalar);
        return 1;
    }
    if (scalar < 0x800) {
        out[0] = static_cast<char>(0xC0 | (scalar >> 6));
        out[1] = static_cast<char>(0x80 | (scalar & 0x3F));
        return 2;
    }
    if (scalar < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (scalar >> 12));
        out[1] = static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (scalar & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (scalar >> 18));
    out[1] = static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (scalar & 0x3F));
    return 4;
}

inline void append(std::string& out, char32_t scalar) {
    char bytes[4];
    out.append(bytes, write(bytes, scalar));
}

std::string encode(char32_t scalar);

} // namespace tovrin::text::utf8
