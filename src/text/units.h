#pragma once
// Places and distances in a text, one type per unit: characters (Unicode scalar values),
// bytes of UTF-8, lines, and the rows a line is laid out in (one row per line unless lines
// wrap; a row index counts the rows of one line, a row delta may span lines). An index is a place,
// counted from the start of the text (or of the string or subtree at hand); a delta is the signed
// distance between two places of one unit, and also the length of a stretch. Only arithmetic that
// keeps the unit compiles: index + delta, index - delta, index - index (a delta), delta + delta,
// delta - delta. A value of one unit becomes one of another only through a function that reads the
// text (TextBuffer::line_of and line_start, utf8::byte_offset and count_chars).

#include <compare>
#include <cstdint>

namespace tovrin::text {

template <class Unit>
struct Delta {
    std::int64_t value = 0;

    constexpr Delta() = default;
    constexpr explicit Delta(std::int64_t v) : value(v) {}

    constexpr auto operator<=>(const Delta&) const = default;
    constexpr Delta operator-() const { return Delta(-value); }
    constexpr Delta& operator+=(Delta other) {
        value += other.value;
        return *this;
    }
    constexpr Delta& operator-=(Delta other) {
        value -= other.value;
        return *this;
    }
    friend constexpr Delta operator+(Delta a, Delta b) { return a += b; }
    friend constexpr Delta operator-(Delta a, Delta b) { return a -= b; }
};

template <class Unit>
struct Index {
    std::uint64_t value = 0;

    constexpr Index() = default;
    constexpr explicit Index(std::uint64_t v) : value(v) {}

    constexpr auto operator<=>(const Index&) const = default;
    // Unsigned arithmetic wraps, so adding the two's complement of a negative delta moves
    // back by its size.
    constexpr Index& operator+=(Delta<Unit> d) {
        value += static_cast<std::uint64_t>(d.value);
        return *this;
    }
    constexpr Index& operator-=(Delta<Unit> d) {
        value -= static_cast<std::uint64_t>(d.value);
        return *this;
    }
    friend constexpr Index operator+(Index i, Delta<Unit> d) { return i += d; }
    friend constexpr Index operator-(Index i, Delta<Unit> d) { return i -= d; }
    friend constexpr Delta<Unit> operator-(Index a, Index b) {
        return Delta<Unit>(static_cast<std::int64_t>(a.value - b.value));
    }
};

struct CharUnit;
struct ByteUnit;
struct LineUnit;
struct RowUnit;

using CharIndex = Index<CharUnit>;
using ByteOffset = Index<ByteUnit>;
using LineIndex = Index<LineUnit>;
using CharDelta = Delta<CharUnit>;
using ByteDelta = Delta<ByteUnit>;
using LineDelta = Delta<LineUnit>;
using RowIndex = Index<RowUnit>;
using RowDelta = Delta<RowUnit>;

// An x offset or a width on screen in points, the unit of the layout; pixels are points times
// the display's scale. Only points plus or minus points compile, so a pixel count or a row
// number cannot pass for an offset, nor an offset for a plain number.
struct Points {
    float value = 0;

    constexpr Points() = default;
    constexpr explicit Points(float v) : value(v) {}

    constexpr auto operator<=>(const Points&) const = default;
    constexpr Points operator-() const { return Points(-value); }
    constexpr Points& operator+=(Points other) {
        value += other.value;
        return *this;
    }
    constexpr Points& operator-=(Points other) {
        value -= other.value;
        return *this;
    }
    friend constexpr Points operator+(Points a, Points b) { return a += b; }
    friend constexpr Points operator-(Points a, Points b) { return a -= b; }
};

} // namespace tovrin::text
