/*
 * Fills the caller's buffer from the system's preferred random generator, part by part; an empty
 * buffer succeeds without a call.
 */
#include "platform/secure_random.h"

#include "platform/win32/os_error.h"

#include <algorithm>
#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>

namespace tovrin::platform {

std::expected<void, std::string> secure_random_bytes(std::span<std::byte> buffer) {
    while (!buffer.empty()) {
        // The length parameter is 32 bits wide, so 2.5 GiB goes in three calls: 1, 1 and 0.5 GiB.
        const auto part = static_cast<ULONG>(std::min<std::size_t>(buffer.size(), 1 << 30));
        const NTSTATUS status = ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(buffer.data()),
                                                  part, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        // Earlier parts may already be filled, so after an error the buffer must not be used.
        if (!BCRYPT_SUCCESS(status)) {
            return std::unexpected("The system's random generator failed");
        }
        buffer = buffer.subspan(part);
    }
    return {};
}

} // namespace tovrin::platform
