#pragma once
// What a pointer gesture selects by: characters, words (after a double click) or lines (after
// a triple click), and the range it started with.

#include "text/units.h"

#include <cstdint>
#include <optional>

namespace tovrin::editor {

enum class SelectionMode : std::uint8_t { Char, Word, Line };

struct CharRange {
    CharIndex start;
    CharIndex end;
    friend bool operator==(const CharRange&, const CharRange&) = default;
};

struct SelectionGesture {
    std::optional<CharRange> origin;
    SelectionMode mode = SelectionMode::Char;
};

} // namespace tovrin::editor
