// Web pages go to the URL protocol handler through rundll32.exe, shell addresses to
// explorer.exe; both are system programs named by their full path, so that no program of that
// name in the current folder or in PATH is started instead.

#include "platform/url_opener.h"

#include "platform/platform.h"
#include "platform/system_program.h"

#include <array>
#include <string>

namespace tovrin::platform {

void start_url_opener(std::string_view url) {
    const std::array<std::string, 2> arguments = {"url.dll,FileProtocolHandler", std::string(url)};
    start_detached(system_program(L"rundll32.exe"), arguments);
}

void start_shell_opener(std::string_view uri) {
    const std::array<std::string, 1> arguments = {std::string(uri)};
    start_detached(system_program(L"explorer.exe"), arguments);
}

} // namespace tovrin::platform
