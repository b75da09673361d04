#include "persist/settings_state.h"

namespace tovrin::persist {

SettingsState::SettingsState(LoadedSettings loaded)
    : live(loaded.settings), written_(std::move(loaded.settings)), file_state_(loaded.state) {}

void SettingsState::write_changes(const std::filesystem::path& data_folder) {
    if (live != written_) {
        write(data_folder);
    }
}

void SettingsState::write(const std::filesystem::path& data_folder) {
    // A rejected file that could not be moved aside, or one that could not be read, is the
    // user's only copy.
    if (may_write_over(file_state_)) {
        save_settings(data_folder, live);
    }
    written_ = live;
}

} // namespace tovrin::persist
