#pragma once
// The system's own text for a Win32 error code ("The system cannot find the file specified.").

#include <string>

namespace tovrin::platform::win32 {

std::string os_message(unsigned long error);
// The message for GetLastError().
std::string last_os_message();

} // namespace tovrin::platform::win32
