#pragma once
// UTF-8 reading and writing with the strict rules of Unicode: no overlong forms, no
// surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

inline constexpr char32_t replacement_character = U'\uFFFD';

// One step of reading: the scalar value at a position, or, for bytes that do not start a
// well-formed sequence, U+FFFD covering the maximal subpart of an ill-formed sequence (so a
// lossy decoder writes one U+FFFD per step).
struct Utf8Step {
    char32_t code_point = 0;
    std::uint8_t length = 0;
    bool valid = false;
};

// pos < text.size().
Utf8Step read_utf8(std::string_view text, std::size_t pos);

// Writes the 1 to 4 bytes of a scalar value and returns how many.
std::size_t write_utf8(char* out, char32_t code_point);
void append_utf8(std::string& out, char32_t code_point);
constexpr std::size_t utf8_length(char32_t code_point) {
    return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

bool is_valid_utf8(std::string_view text);

// Text with every ill-formed subsequence replaced by U+FFFD.
struct LossyUtf8 {
    std::string text;
    bool replaced = false;
};
LossyUtf8 decode_utf8_lossy(std::string_view bytes);

} // namespace tovrin
