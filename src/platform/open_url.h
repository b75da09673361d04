#pragma once
// Handing an address to the system: a web page opens in the default browser, a settings or
// Store address in the shell. Nothing waits for the program that opens it, and a failure to
// start it goes unreported: the user sees no page either way.

#include <string_view>

namespace tovrin::platform {

// Only "https://" addresses are handed on; the Windows handler would run a file path.
void open_url(std::string_view url);

// An address of the system's own kind, such as "ms-settings:" or "ms-windows-store:".
void open_shell_uri(std::string_view uri);

} // namespace tovrin::platform
