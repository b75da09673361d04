/*
 * Hashes the bytes in one OpenSSL call and returns the digest as hex text, or an error message if
 * OpenSSL fails.
 */
#include "platform/sha256.h"

#include "platform/sha256_hex.h"

#include <openssl/evp.h>

namespace tovrin::platform {

std::expected<std::string, std::string> sha256_hex(std::string_view bytes) {
    std::array<std::uint8_t, sha256_size> digest{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
        1) {
        return std::unexpected(std::string("SHA-256 is not available"));
    }
    return hex_digits(digest);
}

} // namespace tovrin::platform
