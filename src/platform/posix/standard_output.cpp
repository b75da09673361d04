/*
 * Writes the bytes to stdout and flushes at once, so a failed flush also returns false.
 */
#include "platform/platform.h"

#include <cstdio>

namespace tovrin::platform {

bool write_standard_output(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

} // namespace tovrin::platform
