#pragma once
// The words of a stretch of text a spell checker is asked about: runs of letters, an
// apostrophe between two letters included. Runs glued to digits or underscores (names in
// code, serial numbers), words in capitals only (abbreviations), parts of addresses and paths
// (next to '/', '\', '@', before ":/", or a dot between word characters) and single letters
// are left out.

#include "text/char_range.h"

#include <string_view>
#include <vector>

namespace tovrin::spell {

struct Word {
    text::CharRange range;
    std::string_view text; // into the text given
};

// Longer runs are never asked about.
inline constexpr std::int64_t longest_word = 64;

// The words of `utf8`, whose first character is at `start`. A run that touches an edge marked
// as cut may go on beyond it and is left out.
std::vector<Word> words_to_check(std::string_view utf8, text::CharIndex start, bool cut_before,
                                 bool cut_after);

} // namespace tovrin::spell
