#pragma once
// The SHA-256 digest through the system's own crypto: BCrypt on Windows, OpenSSL's
// libcrypto elsewhere.

#include <expected>
#include <string>
#include <string_view>

namespace tovrin::platform {

// The digest of the bytes as 64 lower-case hexadecimal digits, or the error when the
// system's crypto refused.
std::expected<std::string, std::string> sha256_hex(std::string_view bytes);

} // namespace tovrin::platform
