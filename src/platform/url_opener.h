#pragma once
// The system's own program that opens an address, started without waiting for it.

#include <string_view>

namespace tovrin::platform {

void start_url_opener(std::string_view url);
void start_shell_opener(std::string_view uri);

} // namespace tovrin::platform
