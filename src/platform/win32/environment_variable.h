#pragma once
// Environment variables in the OS's own wide form, for the code that hands them on to Win32.

#include <optional>
#include <string>

namespace tovrin::platform::win32 {

// The variable's value, or nothing when it is not set.
std::optional<std::wstring> wide_env(const std::wstring& name);

} // namespace tovrin::platform::win32
