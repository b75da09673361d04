#pragma once
// A later launch's end of the hand-off.

#include <filesystem>
#include <span>

namespace tovrin::ipc {

// Offers the files to the window whose port file lies in the data folder. True only once that
// window has answered that it took them; every failure is false, and silent.
bool hand_off_to_running_window(const std::filesystem::path& data_folder,
                                std::span<const std::filesystem::path> files);

} // namespace tovrin::ipc
