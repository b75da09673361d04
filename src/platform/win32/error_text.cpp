#include "platform/error_text.h"

#include "platform/win32/os_error.h"

namespace tovrin::platform {

// std::filesystem keeps the Win32 code in the system category; its own message for it is
// not the system's wording.
std::string error_text(const std::error_code& error) {
    if (error.category() == std::system_category()) {
        return win32::os_message(static_cast<unsigned long>(error.value()));
    }
    return error.message();
}

} // namespace tovrin::platform
