/*
 * Maps themes to and from their names, builds the default record and brings a record's numbers and
 * recent list within their limits.
 */
#include "persist/settings.h"

#include <algorithm>
#include <array>

namespace tovrin::persist {
namespace {

// Indexed by the value of Theme, so the order must match the enumerators: Dark is 2 and finds the
// third name.
constexpr std::array<std::string_view, 3> theme_names = {"System", "Light", "Dark"};

} // namespace

std::string_view name(Theme theme) {
    return theme_names[static_cast<std::size_t>(theme)];
}

std::optional<Theme> theme_from_name(std::string_view text) {
    for (auto theme : all_themes) {
        if (name(theme) == text) {
            return theme;
        }
    }
    return std::nullopt;
}

Settings default_settings(std::string font) {
    Settings settings;
    settings.font = std::move(font);
    return settings;
}

void clamp_settings(Settings& settings) {
    settings.font_size = std::clamp(settings.font_size, min_font_size, max_font_size);
    settings.zoom = std::clamp(settings.zoom, min_zoom, max_zoom);
    settings.tab_width = std::clamp(settings.tab_width, min_tab_width, max_tab_width);
    if (settings.recent.size() > max_recent_files) {
        // The newest comes first, so the cut drops the oldest.
        settings.recent.resize(max_recent_files);
    }
}

} // namespace tovrin::persist
