#pragma once
// What a pointer gesture selects by: characters, words (after a double click), lines (after
// a triple click) or a column rectangle (Alt held), and the range it started with.

#include "text/char_range.h"

#include <cstdint>
#include <optional>

namespace tovrin::editor {

enum class SelectionMode : std::uint8_t { Char, Word, Line, Column };

using tovrin::text::CharRange;

struct SelectionGesture {
    std::optional<text::CharRange> origin;
    SelectionMode mode = SelectionMode::Char;
};

} // namespace tovrin::editor
