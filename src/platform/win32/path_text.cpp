// Paths are wide strings on Windows; the rest of the program sees them as UTF-8.

#include "platform/platform.h"
#include "platform/win32/wide_text.h"

#include <climits>
#include <windows.h>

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

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::wstring& left = a.native();
    const std::wstring& right = b.native();
    // Lengths beyond an int are no paths the system could open.
    if (left.size() != right.size() || left.size() > INT_MAX) {
        return false;
    }
    return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

} // namespace tovrin::platform
