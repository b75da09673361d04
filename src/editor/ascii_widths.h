#pragma once
// Widths of long stretches of printable ASCII summed apart from the walk in order, so that
// measuring a line of millions of characters can run on several threads. A sum taken out of
// order equals the walk's only when no addition rounds: every ASCII width must then be a
// multiple of one power of two (the unit), and every sum below 2^53 units.

#include "text/text_buffer.h"

#include <array>
#include <optional>
#include <vector>

namespace tovrin::editor {

using AsciiWidths = std::array<float, 128>;

// The largest power of two that every width of the printable characters 32..126 is a
// multiple of; nothing for a width that is not a finite number.
std::optional<double> exact_width_unit(const AsciiWidths& widths);

// Whether sums up to `total` of such widths are exact in doubles.
bool exact_below(double total, double unit);

// For each of `blocks` stretches of `length` characters from `start`: the sum of its widths
// when it holds only printable characters 32..126, else nothing. The stretches are measured
// on several threads when there are many.
std::vector<std::optional<double>>
printable_ascii_widths(const text::TextBuffer& text, text::CharIndex start, text::CharDelta length,
                       std::size_t blocks, const AsciiWidths& widths);

} // namespace tovrin::editor
