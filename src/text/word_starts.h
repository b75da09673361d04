#pragma once
// Counting words in UTF-8 text: a word starts at every character that is not Unicode
// White_Space and is the first character or follows a White_Space one.

#include <bit>
#include <cstdint>
#include <string_view>

namespace tovrin::text {

// Counts the words that start in `utf8` (whole characters). `after_space` says whether the
// character before the text is white space (true at the start of a text); it is left saying
// the same of the text's last character, so pieces of one text can be counted in turn.
std::uint64_t count_word_starts(std::string_view utf8, bool& after_space);

} // namespace tovrin::text
