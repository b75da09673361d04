#pragma once
// The generated Unicode tables (unicode_tables.cpp), each sorted by code point for binary
// search. Use the functions of unicode.h rather than these.

#include <cstdint>
#include <span>

namespace tovrin::text::unicode::tables {

struct Range {
    char32_t first;
    char32_t last;
};

struct SimpleMapping {
    char32_t from;
    char32_t to;
};

// A mapping to more than one character.
struct FullMapping {
    char32_t from;
    std::uint8_t length;
    char32_t to[3];
};

std::span<const SimpleMapping> upper_simple();
std::span<const FullMapping> upper_full();
std::span<const SimpleMapping> lower_simple();
std::span<const FullMapping> lower_full();
std::span<const Range> alphabetic();
std::span<const Range> numeric();
std::span<const Range> combining();
std::span<const Range> white_space();
std::span<const Range> cased();
std::span<const Range> case_ignorable();

} // namespace tovrin::text::unicode::tables
