// Desktop preferences. Outside Windows there is no system-wide DPI mode to opt into, and
// the one theme hint every GTK desktop honours is GTK_THEME ("Adwaita:dark").

#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tovrin::platform {

void enable_per_monitor_dpi() {}

std::optional<bool> system_prefers_dark() {
    const char* theme = std::getenv("GTK_THEME");
    if (theme == nullptr || *theme == '\0') {
        return std::nullopt;
    }
    // Both "Adwaita:dark" and theme names such as "Yaru-dark" or "Adwaita-Dark" say dark.
    std::string name(theme);
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("dark") != std::string::npos;
}

} // namespace tovrin::platform
