/*
 * Hashes bytes with the Windows CNG provider and returns the digest as hex text. Once the provider
 * is open, one flag carries success through creating the hash, feeding it and finishing it, so the
 * handles are released on a single path before the result is decided.
 */
#include "platform/sha256.h"

#include "platform/sha256_hex.h"

#include <windows.h>

// After windows.h, whose types it uses.
#include <bcrypt.h>

namespace tovrin::platform {

std::expected<std::string, std::string> sha256_hex(std::string_view bytes) {
    std::array<std::uint8_t, sha256_size> digest{};
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) {
        return std::unexpected(std::string("SHA-256 is not available"));
    }
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool done = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
    if (done) {
        // BCryptHashData takes a ULONG length: long inputs go in pieces.
        constexpr std::size_t piece = std::size_t{1} << 30;
        // An input of 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB. An empty input skips the loop
        // and still gets the digest of zero bytes.
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            const std::string_view part = bytes.substr(at, piece);
            done = done &&
                   BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(part.data())),
                                  static_cast<ULONG>(part.size()), 0) == 0;
        }
        done = done &&
               BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0) == 0;
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!done) {
        return std::unexpected(std::string("SHA-256 is not available"));
    }
    return hex_digits(digest);
}

} // namespace tovrin::platform
