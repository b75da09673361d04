#pragma once
// A later launch's end of the hand-off.

#include <chrono>
#include <filesystem>
#include <span>

namespace tovrin::ipc {

// How long a launch waits for the window: to connect, then for each of sending and being
// answered. Beyond them the window counts as gone.
struct HandOffWaits {
    std::chrono::milliseconds connect{300};
    std::chrono::milliseconds answer{1500};
};

// Offers the files to the window whose port file lies in the data folder. True only once that
// window has answered that it took them; every failure is false, and silent.
bool hand_off_to_running_window(const std::filesystem::path& data_folder,
                                std::span<const std::filesystem::path> files,
                                HandOffWaits waits = {});

} // namespace tovrin::ipc
