#pragma once
// The texts of the status bar's left side, built from the current document.

#include "doc/text_counts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tovrin::app {

// Past this many characters the bar shows only the character count, which the rope keeps,
// and counts no words.
inline constexpr std::uint64_t word_count_limit = 8 * 1024 * 1024;

// 1234567 as "1,234,567".
std::string with_group_separators(std::uint64_t number);

// "Ln 5, Col 4" for the caret, both from 1; a tab is one column.
std::string caret_text(const doc::Document& document);
// "12 selected", or nothing without a selection.
std::optional<std::string> selection_text(const doc::Document& document);
// "1,234 characters, 210 words" from the cache; past the limit "9,000,000 characters", line
// breaks included.
std::string counts_text(const doc::Document& document, doc::TextCountCache& cache);

} // namespace tovrin::app
