#pragma once
// The text that takes a match's place. In regex mode the replace field is unescaped (\n, \t,
// \\) and its group references ($1, $name, ${name}, $$) are filled from the match.

#include "find/regex.h"

#include <string>
#include <string_view>

namespace tovrin::find {

// A backslash before n, t or another backslash becomes a line feed, a tab or one backslash;
// any other backslash stays as it is.
std::string unescape_replacement(std::string_view typed);

// Appends `replacement_template` to `out` with each group reference replaced by the group's
// text: a reference to a group that does not exist or took no part is empty, and a dollar sign
// not followed by a name stays.
void expand_groups(std::string_view replacement_template, const Match& match, std::string& out);

// What replaces each match: the typed text in plain mode; in regex mode the unescaped
// template with the groups of each match.
class Replacement {
public:
    Replacement(std::string_view typed, bool regex);
    void append(const Match& match, std::string& out) const;

private:
    std::string text_;
    bool expand_ = false;
};

} // namespace tovrin::find
