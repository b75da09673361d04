#pragma once
// Breaking a line into rows that fit the wrap width: a row ends before the character that
// overflows it, or after the last space or tab seen in it. Each row measures tabs from its own
// start, so breaking can go on from any row start.

#include "editor/line_rows.h"
#include "editor/width_cache.h"
#include "text/text_buffer.h"

#include <cstdint>

namespace tovrin::editor {

struct RowBreakRules {
    float wrap_width = 0;
    std::uint32_t tab_width = 4;
};

// How far to break: until the line holds at least `rows` rows, its rows reach past `column`
// and at least `chars` characters were read, or the line is complete.
struct BreakGoal {
    std::size_t rows = 0;
    text::CharDelta column{-1};
    std::int64_t chars = 0;
};

// Breaks the line of `length` characters starting at `line_start` further from its frontier,
// up to the goal. Returns the number of characters read.
std::int64_t break_further(const text::TextBuffer& text, text::CharIndex line_start,
                           text::CharDelta length, LineRows& line, const BreakGoal& goal,
                           const RowBreakRules& rules, WidthCache& widths);

} // namespace tovrin::editor
