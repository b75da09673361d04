#pragma once
// The line model of the text: a line ends after LF, VT, FF, CR, CR LF (one break), NEL
// (U+0085), LS (U+2028) or PS (U+2029).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tovrin::text {

constexpr bool is_line_break(char32_t c) {
    return (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// Number of breaks in text, a CR LF pair counting once. after_cr tells whether the byte
// just before text is a CR, in which case a leading LF completes that break and is not
// counted again.
std::uint64_t count_line_breaks(std::string_view text, bool after_cr = false);

// Byte offset just past the n-th break of text (n >= 1; past the LF of a CR LF pair), or
// std::string_view::npos when text holds fewer than n breaks.
std::size_t end_of_line_break(std::string_view text, std::uint64_t n);

} // namespace tovrin::text
