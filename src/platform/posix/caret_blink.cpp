// The GTK cursor settings as GTK itself reads them from settings.ini: the system folders of
// $XDG_CONFIG_DIRS first, then the user's $XDG_CONFIG_HOME, each file's keys overriding the
// ones before. The desktop's live settings (GNOME's gsettings) would need a process or a
// D-Bus call; settings.ini is what every GTK desktop honours without one.

#include "platform/caret_blink.h"

#include "platform/platform.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace tovrin::platform {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<long long> number(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> boolean(std::string_view text) {
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::string> file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

} // namespace

CaretBlink caret_blink_from_gtk_settings(std::span<const std::string> settings_files) {
    bool blinks = true;
    long long cycle_ms = 1200;
    long long timeout_s = 10;
    for (const std::string& text : settings_files) {
        bool in_settings = false;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const std::string_view entry = trimmed(line);
            if (entry.starts_with('[')) {
                in_settings = entry == "[Settings]";
                continue;
            }
            const auto equals = entry.find('=');
            if (!in_settings || equals == std::string_view::npos) {
                continue;
            }
            const std::string_view key = trimmed(entry.substr(0, equals));
            const std::string_view value = trimmed(entry.substr(equals + 1));
            if (key == "gtk-cursor-blink") {
                blinks = boolean(value).value_or(blinks);
            } else if (key == "gtk-cursor-blink-time") {
                cycle_ms = number(value).value_or(cycle_ms);
            } else if (key == "gtk-cursor-blink-timeout") {
                timeout_s = number(value).value_or(timeout_s);
            }
        }
    }
    CaretBlink blink;
    if (blinks) {
        // The time is a whole on-and-off cycle.
        blink.toggle = std::chrono::milliseconds(std::max(cycle_ms / 2, 1LL));
        // GTK takes the largest int as "never".
        if (timeout_s < 2147483647) {
            blink.stop_after = std::chrono::seconds(timeout_s);
        }
    }
    return blink;
}

CaretBlink caret_blink() {
    std::vector<std::filesystem::path> folders;
    std::string system_folders = env("XDG_CONFIG_DIRS").value_or("");
    if (system_folders.empty()) {
        system_folders = "/etc/xdg";
    }
    std::vector<std::filesystem::path> system;
    for (std::size_t start = 0; start <= system_folders.size();) {
        const std::size_t colon = std::min(system_folders.find(':', start), system_folders.size());
        if (colon > start) {
            system.push_back(path_from_text(system_folders.substr(start, colon - start)));
        }
        start = colon + 1;
    }
    // The first folder of the list is the most important one, so it is read last.
    folders.assign(system.rbegin(), system.rend());
    if (const auto home = env("XDG_CONFIG_HOME"); home && !home->empty()) {
        folders.push_back(path_from_text(*home));
    } else if (const auto user = env("HOME"); user && !user->empty()) {
        folders.push_back(path_from_text(*user) / ".config");
    }
    std::vector<std::string> texts;
    for (const std::filesystem::path& folder : folders) {
        if (auto text = file_text(folder / "gtk-3.0" / "settings.ini")) {
            texts.push_back(std::move(*text));
        }
    }
    return caret_blink_from_gtk_settings(texts);
}

} // namespace tovrin::platform
