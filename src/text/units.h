#pragma once
// Distinct count types for the rope's three units, so that a byte offset cannot be passed
// where a character index or a line-break count is expected.

#include <compare>
#include <cstdint>

namespace tovrin::text {

template <class Unit>
struct Count {
    std::uint64_t value = 0;

    constexpr Count() = default;
    constexpr explicit Count(std::uint64_t v) : value(v) {}

    constexpr auto operator<=>(const Count&) const = default;
    constexpr Count& operator+=(Count other) {
        value += other.value;
        return *this;
    }
    constexpr Count& operator-=(Count other) {
        value -= other.value;
        return *this;
    }
    friend constexpr Count operator+(Count a, Count b) { return a += b; }
    friend constexpr Count operator-(Count a, Count b) { return a -= b; }
};

using ByteCount = Count<struct ByteUnit>;
using CharCount = Count<struct CharUnit>;
using BreakCount = Count<struct BreakUnit>;

// The size of a stretch of text in all three units.
struct Metrics {
    ByteCount bytes;
    CharCount chars;
    BreakCount breaks;

    constexpr bool operator==(const Metrics&) const = default;
    constexpr Metrics& operator+=(const Metrics& other) {
        bytes += other.bytes;
        chars += other.chars;
        breaks += other.breaks;
        return *this;
    }
    constexpr Metrics& operator-=(const Metrics& other) {
        bytes -= other.bytes;
        chars -= other.chars;
        breaks -= other.breaks;
        return *this;
    }
    friend constexpr Metrics operator+(Metrics a, const Metrics& b) { return a += b; }
};

} // namespace tovrin::text
