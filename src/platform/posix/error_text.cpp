/*
 * Turns an error code into the message its own category supplies.
 */
#include "platform/error_text.h"

namespace tovrin::platform {

std::string error_text(const std::error_code& error) {
    return error.message();
}

} // namespace tovrin::platform
