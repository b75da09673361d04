#pragma once
// Upper, lower and title case of a text and of a document's selection, with full Unicode
// case mappings.

#include "doc/document.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::linetools {

enum class CaseConversion : std::uint8_t { Upper, Lower, Title };

// Every run of alphanumeric characters becomes a word with its first character in upper case
// and the rest in lower case, each character by its own mapping; everything else (spaces,
// punctuation, apostrophes, line breaks) stays and separates words.
std::string title_case(std::string_view utf8);

std::string convert_case(std::string_view utf8, CaseConversion conversion);

// Replaces the selection by its converted text, which stays selected with the caret at its
// end: one undo step, even when the text comes out the same.
void convert_selection(doc::Document& document, CaseConversion conversion);

} // namespace tovrin::linetools
