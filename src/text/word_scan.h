#pragma once
// Eight-bytes-at-a-time helpers shared by the character and line-break counters.

#include <cstdint>
#include <cstring>

namespace tovrin::text::word_scan {

inline constexpr std::uint64_t ones = 0x0101010101010101ULL;
inline constexpr std::uint64_t high_bits = 0x8080808080808080ULL;

inline std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of every byte of `word` that equals `byte`, nothing else.
constexpr std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (ones * byte);
    return ~(((x & ~high_bits) + ~high_bits) | x | ~high_bits);
}

// The high bit of every byte in [low, high) for low <= high <= 0x80.
constexpr std::uint64_t bytes_between(std::uint64_t word, unsigned char low, unsigned char high) {
    const std::uint64_t seven = word & ~high_bits;
    return (seven + ones * (0x80 - low)) & ~(seven + ones * (0x80 - high)) & ~word & high_bits;
}

// How many bytes of a mask made by the functions above are marked. A multiply adds up the
// bytes; it needs no popcount instruction, which the baseline x86-64 target lacks.
constexpr unsigned count_marked(std::uint64_t mask) {
    return static_cast<unsigned>(((mask >> 7) * ones) >> 56);
}

} // namespace tovrin::text::word_scan
