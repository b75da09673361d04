#pragma once
// Breaking a line into rows that fit the wrap width: a row ends before the character that
// overflows it, or after the last space or tab seen in it. Each row measures tabs from its own
// start.

#include "editor/width_cache.h"
#include "editor/wrap_cache.h"
#include "text/text_buffer.h"

#include <span>
#include <vector>

namespace tovrin::editor {

struct RowBreakRules {
    float wrap_width = 0;
    std::uint32_t tab_width = 4;
};

// The rows of the line of `length` characters starting at `line_start`.
std::vector<RowRange> break_rows(const TextBuffer& text, CharIndex line_start, CharDelta length,
                                 const RowBreakRules& rules, WidthCache& widths);

// One change inside a line: at `column`, `removed` characters gave way to `inserted` ones.
struct LineEdit {
    CharDelta column;
    CharDelta removed;
    CharDelta inserted;
};

// The rows of a line after `edit`, from its rows before it: rows that end before the edit stay,
// the line is broken again from the row before the edit until a row starts where an old row
// started (shifted by the edit), and the rest are the old rows shifted. The same rows as
// break_rows gives, at the cost of the rows near the edit.
std::vector<RowRange> rebreak_rows(const TextBuffer& text, CharIndex line_start, CharDelta length,
                                   std::span<const RowRange> old_rows, const LineEdit& edit,
                                   const RowBreakRules& rules, WidthCache& widths);

} // namespace tovrin::editor
