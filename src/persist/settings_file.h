#pragma once
// "settings.json" in the data folder.

#include "persist/settings.h"

#include <filesystem>
#include <string>

namespace tovrin {

std::filesystem::path settings_file_path(const std::filesystem::path& data_folder);

// The stored settings, or the defaults (with `default_font`) when the file is missing,
// unreadable or rejected.
Settings load_settings(const std::filesystem::path& data_folder, std::string default_font);

// Creates the folder when needed and replaces the file through a temporary one. Failures
// are silent by design: the settings stay in memory and are written again at the next change.
void save_settings(const std::filesystem::path& data_folder, const Settings& settings);

} // namespace tovrin
