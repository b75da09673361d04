// The position types at compile time: what converts, what adds up, and which text functions
// take which unit. tests/compile_fail holds the same mistakes written as real code.

#include "text/text_buffer.h"
#include "text/units.h"
#include "text/utf8.h"

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace tovrin::text {
namespace {

template <class A, class B>
concept addable = requires(A a, B b) {
    a + b;
};
template <class A, class B>
concept subtractable = requires(A a, B b) {
    a - b;
};
template <class A, class B>
concept comparable = requires(A a, B b) {
    a < b;
};

// Integers go in only explicitly and come out only through .value.
static_assert(std::is_constructible_v<CharIndex, std::uint64_t>);
static_assert(!std::is_convertible_v<std::uint64_t, CharIndex>);
static_assert(!std::is_convertible_v<CharIndex, std::uint64_t>);
static_assert(!std::is_convertible_v<int, LineIndex>);
static_assert(!std::is_convertible_v<std::int64_t, CharDelta>);
static_assert(!std::is_convertible_v<CharDelta, std::int64_t>);

// No unit turns into another, neither by conversion nor by construction.
template <class From, class To>
constexpr bool apart = !std::is_convertible_v<From, To> && !std::is_constructible_v<To, From>;
static_assert(apart<CharIndex, ByteOffset> && apart<ByteOffset, CharIndex>);
static_assert(apart<CharIndex, LineIndex> && apart<LineIndex, CharIndex>);
static_assert(apart<ByteOffset, LineIndex> && apart<LineIndex, ByteOffset>);
static_assert(apart<CharDelta, CharIndex> && apart<CharIndex, CharDelta>);
static_assert(apart<CharDelta, ByteDelta> && apart<LineDelta, CharDelta>);

// The arithmetic that keeps the unit, and its results.
static_assert(std::same_as<decltype(CharIndex() + CharDelta()), CharIndex>);
static_assert(std::same_as<decltype(CharIndex() - CharDelta()), CharIndex>);
static_assert(std::same_as<decltype(CharIndex() - CharIndex()), CharDelta>);
static_assert(std::same_as<decltype(CharDelta() + CharDelta()), CharDelta>);
static_assert(std::same_as<decltype(LineIndex() - LineIndex()), LineDelta>);
static_assert(CharIndex(5) + CharDelta(-2) == CharIndex(3));
static_assert(CharIndex(2) - CharIndex(5) == CharDelta(-3));
static_assert(CharIndex(7) - CharDelta(7) == CharIndex(0));
static_assert(-CharDelta(4) + CharDelta(1) == CharDelta(-3));
static_assert(LineIndex(1) < LineIndex(2) && CharDelta(-1) < CharDelta(0));

// Everything else does not compile.
static_assert(!addable<CharIndex, CharIndex>);
static_assert(!addable<CharIndex, ByteDelta>);
static_assert(!addable<CharIndex, LineDelta>);
static_assert(!addable<CharIndex, int>);
static_assert(!addable<CharDelta, ByteDelta>);
static_assert(!subtractable<CharIndex, ByteOffset>);
static_assert(!subtractable<CharIndex, std::uint64_t>);
static_assert(!subtractable<CharDelta, CharIndex>);
static_assert(!comparable<CharIndex, ByteOffset>);
static_assert(!comparable<CharIndex, LineIndex>);
static_assert(!comparable<CharIndex, CharDelta>);
static_assert(!comparable<CharIndex, std::uint64_t>);

// The text's functions take and give the unit they name.
static_assert(
    std::is_invocable_r_v<LineIndex, decltype(&TextBuffer::line_of), TextBuffer&, CharIndex>);
static_assert(!std::is_invocable_v<decltype(&TextBuffer::line_of), TextBuffer&, LineIndex>);
static_assert(
    std::is_invocable_r_v<CharIndex, decltype(&TextBuffer::line_start), TextBuffer&, LineIndex>);
static_assert(!std::is_invocable_v<decltype(&TextBuffer::line_start), TextBuffer&, CharIndex>);
static_assert(
    !std::is_invocable_v<decltype(&TextBuffer::insert), TextBuffer&, ByteOffset, std::string_view>);
static_assert(
    !std::is_invocable_v<decltype(&TextBuffer::slice), TextBuffer&, std::uint64_t, std::uint64_t>);
static_assert(
    std::is_invocable_r_v<ByteOffset, decltype(&utf8::byte_offset), std::string_view, CharIndex>);
static_assert(!std::is_invocable_v<decltype(&utf8::byte_offset), std::string_view, ByteOffset>);
static_assert(std::same_as<decltype(utf8::count_chars(std::string_view())), CharDelta>);

} // namespace
} // namespace tovrin::text
