/*
 * Builds the token and compares it with one that is presented. make_token draws blocks of random
 * bytes and has digits_from_random turn them into digits until none is missing.
 */
#include "ipc/token.h"

#include "platform/platform.h"
#include "platform/secure_random.h"

#include <array>
#include <chrono>

namespace tovrin::ipc {

std::string digits_from_random(std::span<const std::byte> random, std::size_t count) {
    std::string digits;
    for (const std::byte value : random) {
        if (digits.size() == count) {
            break;
        }
        // 256 is no multiple of 10, so the bytes 250 to 255 would favour the digits 0 to 5. 249
        // still gives 9.
        if (const auto number = std::to_integer<unsigned>(value); number < 250) {
            digits.push_back(static_cast<char>('0' + number % 10));
        }
    }
    return digits;
}

std::expected<std::string, std::string> make_token() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::string token = std::to_string(platform::process_id()) + std::to_string(now);
    std::size_t missing = token_random_digits;
    while (missing > 0) {
        // 48 bytes for 24 digits: only 6 of 256 byte values are skipped, so one round nearly
        // always does. A later round asks just for the digits still missing.
        std::array<std::byte, 2 * token_random_digits> random{};
        if (auto filled = platform::secure_random_bytes(random); !filled) {
            return std::unexpected(filled.error());
        }
        const std::string digits = digits_from_random(random, missing);
        token += digits;
        missing -= digits.size();
    }
    return token;
}

bool same_secret(std::string_view presented, std::string_view expected) {
    if (presented.size() != expected.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A bit once set stays set, so later equal characters cannot hide an earlier difference.
        difference |= static_cast<unsigned char>(presented[i] ^ expected[i]);
    }
    return difference == 0;
}

} // namespace tovrin::ipc
