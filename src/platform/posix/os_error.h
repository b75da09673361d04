#pragma once
// The operating system's own text for an errno value ("No such file or directory").

#include <cerrno>
#include <string>
#include <system_error>

namespace tovrin::platform::posix {

inline std::string os_message(int error) {
    return std::generic_category().message(error);
}

inline std::string last_os_message() {
    return os_message(errno);
}

} // namespace tovrin::platform::posix
