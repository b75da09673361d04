#pragma once
// "settings.json" in the data folder.

#include "persist/settings.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tovrin::persist {

// A settings file larger than this is rejected without being read.
inline constexpr std::uintmax_t max_settings_file_size = 1024 * 1024;

std::filesystem::path settings_file_path(const std::filesystem::path& data_folder);
// Where a rejected settings file is kept: "settings.json.invalid".
std::filesystem::path rejected_settings_file_path(const std::filesystem::path& data_folder);

enum class SettingsFileState : std::uint8_t {
    // Read as it is, or missing: nothing to keep.
    Accepted,
    // Rejected as a whole and moved to the rejected file's place, replacing an older one.
    RejectedAndKept,
    // Rejected, and it could not be moved: writing the settings would destroy it.
    RejectedInPlace,
    // There, but it could not be read (no permission, an I/O error): writing the settings
    // would destroy what it holds.
    Unreadable,
};

// Whether the settings may be written over the file found in this state.
constexpr bool may_write_over(SettingsFileState state) {
    return state != SettingsFileState::RejectedInPlace && state != SettingsFileState::Unreadable;
}

struct LoadedSettings {
    Settings settings;
    SettingsFileState state = SettingsFileState::Accepted;
};

// The stored settings, or the defaults (with `default_font`) when the file is missing,
// unreadable or rejected. A rejected file (not one settings object, or too large) is moved
// aside so that the next save cannot overwrite the user's only copy.
LoadedSettings load_settings(const std::filesystem::path& data_folder, std::string default_font);

// Creates the folder when needed and replaces the file through a temporary one. Failures
// are silent by design: the settings stay in memory and are written again at the next change.
void save_settings(const std::filesystem::path& data_folder, const Settings& settings);

} // namespace tovrin::persist
