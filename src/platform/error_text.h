#pragma once
// The operating system's own text for an error that std::filesystem reported.

#include <string>
#include <system_error>

namespace tovrin::platform {

std::string error_text(const std::error_code& error);

} // namespace tovrin::platform
