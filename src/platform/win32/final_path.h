#pragma once
// The form of a final path name the rest of the program sees.

#include <string>
#include <string_view>

namespace tovrin::platform::win32 {

// GetFinalPathNameByHandleW answers with a "\\?\" path. "\\?\C:\x" becomes "C:\x"; a network
// path "\\?\UNC\server\share" keeps its prefix, since dropping it alone would leave a
// "UNC\server" path relative to the current folder. A path of MAX_PATH (260) characters or
// more keeps it too: without the prefix no file call could open it.
std::wstring strip_verbatim_prefix(std::wstring_view path);

} // namespace tovrin::platform::win32
