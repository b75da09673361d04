/*
 * Writes each digest byte as two lower-case hexadecimal digits, high half first: 0x0a becomes
 * "0a", and 32 bytes give 64 digits.
 */
#include "platform/sha256_hex.h"

namespace tovrin::platform {

std::string hex_digits(const std::array<std::uint8_t, sha256_size>& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

} // namespace tovrin::platform
