#pragma once
// Reading UTF-8 from outside with the strict rules of Unicode: no overlong forms, no
// surrogates, nothing above U+10FFFF. Writing is text/utf8.h's.

#include "text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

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

// Whether the text is well-formed UTF-8 and every scalar value above ASCII passes `accept`.
// ASCII runs are skipped a block at a time.
bool all_non_ascii_scalars(std::string_view text, bool (*accept)(char32_t));

bool is_valid_utf8(std::string_view text);

// Text with every ill-formed subsequence replaced by U+FFFD.
struct LossyUtf8 {
    std::string text;
    bool replaced = false;
};
LossyUtf8 decode_utf8_lossy(std::string_view bytes);

} // namespace tovrin
