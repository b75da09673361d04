#pragma once
// The misspelled words among the characters [from, to) of a row on screen, in order: how the
// editor learns what to underline, from whoever checks the spelling.

#include "text/char_range.h"

#include <functional>
#include <vector>

namespace tovrin::editor {

using SpellingMarks =
    std::function<std::vector<text::CharRange>(text::CharIndex from, text::CharIndex to)>;

} // namespace tovrin::editor
