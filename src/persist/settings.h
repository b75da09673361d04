#pragma once
// The user's preferences as one plain record, with their defaults.

#include "encoding/encoding.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::persist {

enum class Theme : std::uint8_t { System = 0, Light = 1, Dark = 2 };

inline constexpr Theme all_themes[] = {Theme::System, Theme::Light, Theme::Dark};

// "System", "Light", "Dark": the names in the settings file.
std::string_view name(Theme theme);
std::optional<Theme> theme_from_name(std::string_view name);

inline constexpr float min_font_size = 6.0f;
inline constexpr float max_font_size = 72.0f;
inline constexpr std::uint32_t min_zoom = 10;
inline constexpr std::uint32_t max_zoom = 500;
inline constexpr std::uint64_t min_tab_width = 1;
inline constexpr std::uint64_t max_tab_width = 16;
inline constexpr std::size_t max_recent_files = 12;

// Field order is the key order of the settings file.
struct Settings {
    Theme theme = Theme::System;
    std::string font;
    float font_size = 15.0f;
    std::uint32_t zoom = 100;
    bool word_wrap = true;
    bool line_numbers = false;
    bool status_bar = true;
    bool highlight_line = true;
    bool show_whitespace = false;
    std::uint64_t tab_width = 4;
    bool tabs_as_spaces = false;
    bool auto_indent = true;
    bool caret_blink = true;
    bool restore_session = true;
    bool check_updates = true;
    encoding::Encoding new_file_encoding = encoding::Encoding::Utf8;
    // Nothing means the system's own line break, `system_eol`.
    std::optional<encoding::Eol> new_file_eol;
    // Most recent first.
    std::vector<std::filesystem::path> recent;
    // Seconds since 1970-01-01 UTC; 0 for never.
    std::int64_t last_update_check = 0;
    // Empty for none.
    std::string skipped_version;
    // Spelling is checked in untitled tabs and .txt files.
    bool spell_check = true;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The defaults, with `font` as the caller found it on this system.
Settings default_settings(std::string font);

// Brings font size, zoom and tab width into their ranges and cuts the recent list to its
// length.
void clamp_settings(Settings& settings);

} // namespace tovrin::persist
