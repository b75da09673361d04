#pragma once
// How GoogleTest shows positions and distances in a failure: the number and its unit, so that
// "char 5" and "line 5" read apart. Include it in every test that compares them.

#include "text/units.h"

#include <ostream>

namespace tovrin::text {

constexpr const char* unit_name(const CharUnit*) {
    return "char";
}
constexpr const char* unit_name(const ByteUnit*) {
    return "byte";
}
constexpr const char* unit_name(const LineUnit*) {
    return "line";
}
constexpr const char* unit_name(const RowUnit*) {
    return "row";
}

template <class Unit>
void PrintTo(Index<Unit> index, std::ostream* out) {
    *out << unit_name(static_cast<const Unit*>(nullptr)) << ' ' << index.value;
}

template <class Unit>
void PrintTo(Delta<Unit> delta, std::ostream* out) {
    *out << unit_name(static_cast<const Unit*>(nullptr)) << (delta.value < 0 ? " " : " +")
         << delta.value;
}

inline void PrintTo(Points points, std::ostream* out) {
    *out << points.value << " pt";
}

} // namespace tovrin::text
