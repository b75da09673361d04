#pragma once
// Bytes from the system's cryptographically secure generator, for secrets such as the
// hand-off token.

#include <cstddef>
#include <expected>
#include <span>
#include <string>

namespace tovrin::platform {

// Fills the whole buffer; the error is the system's message.
std::expected<void, std::string> secure_random_bytes(std::span<std::byte> buffer);

} // namespace tovrin::platform
