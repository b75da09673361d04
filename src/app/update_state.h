#pragma once
// What the App holds of updates: the running check and whether the user started it, the
// running download, the newer version found, and the last message about either.

#include "doc/oneshot.h"
#include "update/manifest.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::app {

using CheckAnswer = std::expected<update::Info, std::string>;
using DownloadAnswer = std::expected<std::filesystem::path, std::string>;

struct UpdateState {
    std::optional<OneshotReceiver<CheckAnswer>> check;
    bool manual_check = false;
    std::optional<OneshotReceiver<DownloadAnswer>> download;
    std::optional<update::Info> available;
    std::optional<std::string> message;
};

} // namespace tovrin::app
