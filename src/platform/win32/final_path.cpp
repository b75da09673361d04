#include "platform/win32/final_path.h"

#include <cwctype>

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
    if (starts_with_unc(rest)) {
        return std::wstring(path);
    }
    return std::wstring(rest);
}

} // namespace tovrin::platform::win32
