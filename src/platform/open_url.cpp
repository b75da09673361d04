#include "platform/open_url.h"

#include "platform/url_opener.h"

namespace tovrin::platform {

void open_url(std::string_view url) {
    if (url.starts_with("https://")) {
        start_url_opener(url);
    }
}

void open_shell_uri(std::string_view uri) {
    start_shell_opener(uri);
}

} // namespace tovrin::platform
