#include "platform/win32/final_path.h"

#include <cwctype>
#include <windows.h>

namespace tovrin::platform::win32 {
namespace {

constexpr std::wstring_view verbatim_prefix = L"\\\\?\\";

bool starts_with_unc(std::wstring_view rest) {
    if (rest.size() < 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::towupper(rest[i]) != L"UNC"[i]) {
            return false;
        }
    }
    return rest.size() == 3 || rest[3] == L'\\';
}

} // namespace

std::wstring strip_verbatim_prefix(std::wstring_view path) {
    if (!path.starts_with(verbatim_prefix)) {
        return std::wstring(path);
    }
    const std::wstring_view rest = path.substr(verbatim_prefix.size());
    // MAX_PATH counts the terminator: the longest path the file calls take without the
    // prefix is one shorter. The exe declares no long-path awareness, so a longer one opens
    // only with it.
    if (starts_with_unc(rest) || rest.size() >= MAX_PATH) {
        return std::wstring(path);
    }
    return std::wstring(rest);
}

} // namespace tovrin::platform::win32
