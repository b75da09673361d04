#pragma once
// A stretch of characters [start, end) of one text.

#include "text/units.h"

namespace tovrin::text {

struct CharRange {
    CharIndex start;
    CharIndex end;
    friend bool operator==(const CharRange&, const CharRange&) = default;
};

} // namespace tovrin::text
