/*
 * Loads and saves the settings file in the data folder. Loading sorts the outcome into a text, a
 * missing file, an unreadable one or one that is too large, and always returns usable settings
 * along with a state that tells whether the file may be overwritten. Saving does not look at that
 * state, so a caller must ask may_write_over first.
 */
#include "persist/settings_file.h"

#include "persist/settings_json.h"
#include "platform/platform.h"

#include <system_error>

namespace tovrin::persist {
namespace {

// The file's text when it is small enough to be settings; nothing when it is not, or when
// it is missing or cannot be read.
struct FileText {
    std::optional<std::string> text;
    bool too_large = false;
    bool unreadable = false;
};

// Only a file known not to exist counts as missing. When the status itself cannot be had, for
// example for lack of permission, the type is another one and the file is treated as unreadable.
bool missing(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

FileText read_settings_text(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A failed size query is not an answer yet: the read below decides between missing and
    // unreadable.
    if (!error && size > max_settings_file_size) {
        return {.text = std::nullopt, .too_large = true, .unreadable = false};
    }
    auto text = platform::read_file(path);
    if (!text) {
        return {.text = std::nullopt, .too_large = false, .unreadable = !missing(path)};
    }
    if (text->size() > max_settings_file_size) { // it grew after the size was read
        return {.text = std::nullopt, .too_large = true, .unreadable = false};
    }
    return {.text = std::move(*text), .too_large = false, .unreadable = false};
}

bool move_aside(const std::filesystem::path& data_folder) {
    const std::filesystem::path kept = rejected_settings_file_path(data_folder);
    std::error_code error;
    // Both calls share `error`, and rename sets or clears it, so the result depends on the rename
    // alone.
    std::filesystem::remove(kept, error); // rename does not replace a file everywhere
    std::filesystem::rename(settings_file_path(data_folder), kept, error);
    return !error;
}

} // namespace

std::filesystem::path settings_file_path(const std::filesystem::path& data_folder) {
    return data_folder / "settings.json";
}

std::filesystem::path rejected_settings_file_path(const std::filesystem::path& data_folder) {
    return data_folder / "settings.json.invalid";
}

LoadedSettings load_settings(const std::filesystem::path& data_folder, std::string default_font) {
    auto defaults = default_settings(std::move(default_font));
    const FileText file = read_settings_text(settings_file_path(data_folder));
    // A text that does not parse leaves this chain without returning and ends in the move aside
    // below, as a file that is too large does. `defaults` is still whole then, since
    // parse_settings only reads it.
    if (file.text) {
        if (auto parsed = parse_settings(*file.text, defaults)) {
            return {.settings = std::move(*parsed), .state = SettingsFileState::Accepted};
        }
    } else if (file.unreadable) {
        return {.settings = std::move(defaults), .state = SettingsFileState::Unreadable};
    } else if (!file.too_large) {
        // Neither text, unreadable nor too large leaves only a missing file, the normal first
        // start.
        return {.settings = std::move(defaults), .state = SettingsFileState::Accepted};
    }
    return {.settings = std::move(defaults),
            .state = move_aside(data_folder) ? SettingsFileState::RejectedAndKept
                                             : SettingsFileState::RejectedInPlace};
}

void save_settings(const std::filesystem::path& data_folder, const Settings& settings) {
    std::error_code ignored;
    std::filesystem::create_directories(data_folder, ignored);
    auto text = serialise_settings(settings);
    // Settings with no JSON form leave the present file untouched.
    if (!text) {
        return;
    }
    auto target = settings_file_path(data_folder);
    auto temporary = target;
    temporary.replace_extension("tmp");
    (void)platform::write_owned_file(target, *text, temporary, {.owner_only = true});
}

} // namespace tovrin::persist
