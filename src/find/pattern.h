#pragma once
// The pattern a find query stands for: the query as typed in regex mode, escaped otherwise,
// between Unicode word boundaries with "Whole word".

#include "find/regex.h"

#include <expected>
#include <string>
#include <string_view>

namespace tovrin::find {

struct SearchOptions {
    bool match_case = false;
    bool whole_word = false;
    bool regex = false;
    friend bool operator==(const SearchOptions&, const SearchOptions&) = default;
};

// The query with every character that means something to the engine escaped.
std::string escape_literal(std::string_view text);

// An empty query gives an error with an empty text: nothing to show and nothing matches.
std::expected<Regex, std::string> build_pattern(std::string_view query, SearchOptions options);

} // namespace tovrin::find
