/*
 * Fills the whole buffer from the kernel's random generator, or returns the system's message; an
 * empty buffer succeeds without a call.
 */
#include "platform/secure_random.h"

#include "platform/posix/os_error.h"

#include <sys/random.h>

namespace tovrin::platform {

std::expected<void, std::string> secure_random_bytes(std::span<std::byte> buffer) {
    while (!buffer.empty()) {
        const ssize_t got = ::getrandom(buffer.data(), buffer.size(), 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(posix::last_os_message());
        }
        // getrandom may deliver fewer bytes than asked, so the loop continues with the unfilled
        // tail.
        buffer = buffer.subspan(static_cast<std::size_t>(got));
    }
    return {};
}

} // namespace tovrin::platform
