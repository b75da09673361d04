/*
 * Compares versions number by number, so that 1.10 is newer than 1.9, which a comparison of the
 * texts would get wrong. There is no error path: unreadable pieces become 0, and texts that give
 * the same numbers, such as "1.2" and "v1.2.0", are not newer than each other.
 */
#include "update/version.h"

#include <algorithm>
#include <charconv>

namespace tovrin::update {
namespace {

std::uint32_t piece_number(std::string_view piece) {
    // from_chars accepts no "+", so one is dropped first; "++1" still gives 0.
    if (piece.starts_with('+')) {
        piece.remove_prefix(1);
    }
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // The end test voids a piece with trailing text: "10-rc1" gives 0, not 10.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) {
        return 0;
    }
    return number;
}

} // namespace

std::vector<std::uint32_t> parse_version(std::string_view text) {
    // For an empty text or one of only "v"s the search gives npos; min limits it to the length,
    // since removing more than that is undefined. The empty rest then gives a single 0.
    text.remove_prefix(std::min(text.find_first_not_of('v'), text.size()));
    std::vector<std::uint32_t> numbers;
    while (true) {
        const auto dot = text.find('.');
        numbers.push_back(piece_number(text.substr(0, dot)));
        if (dot == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(dot + 1);
    }
}

bool is_newer_version(std::string_view candidate, std::string_view current) {
    const auto a = parse_version(candidate);
    const auto b = parse_version(current);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::uint32_t x = i < a.size() ? a[i] : 0;
        const std::uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) {
            return x > y;
        }
    }
    return false;
}

} // namespace tovrin::update
