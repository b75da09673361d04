#pragma once
// Version texts such as "v1.2.10" read as lists of numbers, and which of two is newer.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tovrin::update {

// Leading "v"s dropped, then one number per "."-separated piece; a piece that is empty, not
// a decimal number (a leading "+" is allowed) or beyond 32 bits counts as 0.
std::vector<std::uint32_t> parse_version(std::string_view text);

// Whether `candidate` is newer than `current`, a missing number counting as 0.
bool is_newer_version(std::string_view candidate, std::string_view current);

} // namespace tovrin::update
