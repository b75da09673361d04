#pragma once
// Measuring a stretch of UTF-8 text in all three units in one pass: bytes, characters (bytes
// that are not continuation bytes) and line breaks (see line_breaks.h). On x86-64 the pass
// reads 16 bytes per step with SSE2; elsewhere it runs the 64-bit-word counters.

#include "text/units.h"

#include <string_view>

namespace tovrin::text {

// The size of a stretch of text in all three units: its bytes, its characters and its line
// breaks, which are how many lines further its end lies than its start.
struct Metrics {
    ByteDelta bytes;
    CharDelta chars;
    LineDelta breaks;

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

Metrics measure(std::string_view bytes);

// The word-at-a-time version, which measure() uses where SSE2 is missing; declared so that
// tests can hold the vector version against it.
Metrics measure_portable(std::string_view bytes);

} // namespace tovrin::text
