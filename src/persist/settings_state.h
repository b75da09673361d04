#pragma once
// The live settings, which menus, pages and shortcuts edit in place, and the copy last
// written, so that each change reaches the file once, in the frame that made it.

#include "persist/settings.h"
#include "persist/settings_file.h"

#include <filesystem>

namespace tovrin::persist {

class SettingsState {
public:
    explicit SettingsState(LoadedSettings loaded);

    Settings live;

    // Writes the live settings when they differ from the copy last written.
    void write_changes(const std::filesystem::path& data_folder);
    // Writes them whether they changed or not.
    void write(const std::filesystem::path& data_folder);

    // How the settings file was found when the settings were read.
    SettingsFileState file_state() const { return file_state_; }

private:
    Settings written_;
    SettingsFileState file_state_;
};

} // namespace tovrin::persist
