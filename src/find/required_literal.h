#pragma once
// A stretch of text that every match of a pattern holds, read conservatively from the
// pattern's own text, so a search can tell where no match can start without running the
// engine: a match holds the stretch at or after its start, so none starts after the stretch's
// last occurrence, and none at all when the stretch occurs nowhere.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::find {

struct RequiredLiteral {
    // ASCII only; under `caseless` its letters match either case (and none of them has a
    // case partner outside ASCII).
    std::string text;
    bool caseless = false;
    friend bool operator==(const RequiredLiteral&, const RequiredLiteral&) = default;
};

// The longest run of plain characters outside any group, none of them made optional by a
// quantifier, when it is at least `min_length` long. Nothing when the pattern has an
// alternative at its top level or anything whose effect on the rest is not plain (inline
// options, verbs, quoting, control escapes).
std::optional<RequiredLiteral> required_literal(std::string_view pattern, bool match_case,
                                                std::size_t min_length = 3);

// Where the last occurrence of the literal starts in `subject`, if it occurs.
std::optional<std::size_t> last_occurrence(const RequiredLiteral& literal,
                                           std::string_view subject);

} // namespace tovrin::find
