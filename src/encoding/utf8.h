#pragma once
// UTF-8 from outside, checked and decoded with the strict reader of text/utf8.h.

#include "text/utf8.h"

#include <string>
#include <string_view>

namespace tovrin::encoding {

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

} // namespace tovrin::encoding
