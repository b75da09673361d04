#pragma once
// UTF-8 helpers for text that is already valid UTF-8 (the rope's chunks and the strings
// handed to it). Character counts are counts of Unicode scalar values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::utf8 {

constexpr bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts the bytes that are not continuation bytes, eight at a time.
std::uint64_t count_chars(std::string_view text);

// Byte offset where character `index` starts; text.size() when the text holds no more
// than `index` characters.
std::size_t byte_offset(std::string_view text, std::uint64_t index);

struct Decoded {
    char32_t scalar = 0;
    std::size_t length = 0;
};

// The scalar value at the start of a non-empty text. A malformed or truncated sequence
// gives U+FFFD with length 1, so a caller always makes progress.
Decoded decode(std::string_view text);

// 1 to 4; a value that is no scalar value is written as U+FFFD, 3 bytes.
std::size_t encoded_length(char32_t scalar);
void append(std::string& out, char32_t scalar);
std::string encode(char32_t scalar);

} // namespace tovrin::utf8
