#pragma once
// Measuring a stretch of UTF-8 text in all three units in one pass: bytes, characters (bytes
// that are not continuation bytes) and line breaks (see line_breaks.h). On x86-64 the pass
// reads 16 bytes per step with SSE2; elsewhere it runs the 64-bit-word counters.

#include "text/units.h"

#include <string_view>

namespace tovrin::text {

Metrics measure(std::string_view bytes);

// The word-at-a-time version, which measure() uses where SSE2 is missing; declared so that
// tests can hold the vector version against it.
Metrics measure_portable(std::string_view bytes);

} // namespace tovrin::text
