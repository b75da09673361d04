#pragma once
// The digest's bytes written out, shared by both systems' halves of sha256_hex.

#include <array>
#include <cstdint>
#include <string>

namespace tovrin::platform {

inline constexpr std::size_t sha256_size = 32;

std::string hex_digits(const std::array<std::uint8_t, sha256_size>& digest);

} // namespace tovrin::platform
