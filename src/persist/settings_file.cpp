#include "persist/settings_file.h"

#include "persist/settings_json.h"
#include "platform/platform.h"

#include <system_error>

namespace tovrin {

std::filesystem::path settings_file_path(const std::filesystem::path& data_folder) {
    return data_folder / "settings.json";
}

Settings load_settings(const std::filesystem::path& data_folder, std::string default_font) {
    auto defaults = default_settings(std::move(default_font));
    auto text = platform::read_file(settings_file_path(data_folder));
    if (!text) {
        return defaults;
    }
    return parse_settings(*text, defaults).value_or(std::move(defaults));
}

void save_settings(const std::filesystem::path& data_folder, const Settings& settings) {
    std::error_code ignored;
    std::filesystem::create_directories(data_folder, ignored);
    auto text = serialise_settings(settings);
    if (!text) {
        return;
    }
    auto target = settings_file_path(data_folder);
    auto temporary = target;
    temporary.replace_extension("tmp");
    (void)platform::write_owned_file(target, *text, temporary);
}

} // namespace tovrin
