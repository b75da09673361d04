// Paths are wide strings on Windows; the rest of the program sees them as UTF-8.

#include "platform/platform.h"
#include "platform/win32/wide_text.h"

namespace tovrin::platform {

std::string path_to_text(const std::filesystem::path& path) {
    return win32::to_utf8(path.native());
}

std::filesystem::path path_from_text(std::string_view text) {
    return std::filesystem::path(win32::to_wide(text));
}

bool path_is_unicode(const std::filesystem::path& path) {
    return win32::is_valid_utf16(path.native());
}

} // namespace tovrin::platform
