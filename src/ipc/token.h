#pragma once
// The secret a running window shares with later launches through its port file: a client
// must present it before anything it sends is used.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::ipc {

// Random digits in every token: about 80 bits that a local process cannot guess, beside the
// process id and start time, which it can.
inline constexpr std::size_t token_random_digits = 24;

// Up to `count` decimal digits from random bytes: each byte below 250 gives one (its value
// modulo 10, so that every digit is equally likely), the others are skipped.
std::string digits_from_random(std::span<const std::byte> random, std::size_t count);

// A fresh token: the process id, the nanoseconds since 1970 and digits from the system's
// secure generator, all in decimal.
std::expected<std::string, std::string> make_token();

// Compares in time that depends only on the lengths, so a client cannot learn the token digit
// by digit from how fast it is refused.
bool same_secret(std::string_view presented, std::string_view expected);

} // namespace tovrin::ipc
