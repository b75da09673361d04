#pragma once
// What the App holds of updates: the running check and whether the user started it, the
// running download, the newer version found, the last message about either, and the restart
// into an installed update.

#include "platform/worker.h"
#include "update/manifest.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::app {

using CheckAnswer = std::expected<update::Info, std::string>;
using DownloadAnswer = std::expected<std::filesystem::path, std::string>;

// The restart waits for the close it asks for: Asked until a frame carries that request,
// Asking while the close sequence asks about unsaved work, Closing once a request passed. The
// new program starts only at the exit of a window whose close passed.
enum class Restart { None, Asked, Asking, Closing };

struct UpdateState {
    std::optional<platform::Worker<CheckAnswer>> check;
    bool manual_check = false;
    std::optional<platform::Worker<DownloadAnswer>> download;
    std::optional<update::Info> available;
    std::optional<std::string> message;
    // The new executable, in place and ready to run once this window ends.
    std::optional<std::filesystem::path> installed;
    Restart restart = Restart::None;
};

} // namespace tovrin::app
