#pragma once
// UTF-8 <-> UTF-16 at the boundary to the wide Win32 API.

#include <string>
#include <string_view>

namespace tovrin::platform::win32 {

// Invalid UTF-8 becomes U+FFFD.
std::wstring to_wide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::wstring_view text);
// Whether the text has no unpaired surrogate, i.e. converts to UTF-8 without loss.
bool is_valid_utf16(std::wstring_view text);

} // namespace tovrin::platform::win32
