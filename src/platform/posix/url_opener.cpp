// The desktop's opener, xdg-open, takes web pages and other addresses alike.

#include "platform/url_opener.h"

#include "platform/platform.h"

#include <array>
#include <string>

namespace tovrin::platform {

void start_url_opener(std::string_view url) {
    const std::array<std::string, 1> arguments = {std::string(url)};
    start_detached("xdg-open", arguments);
}

void start_shell_opener(std::string_view uri) {
    start_url_opener(uri);
}

} // namespace tovrin::platform
