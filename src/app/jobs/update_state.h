#pragma once
// What the App holds of updates: the running check and whether the user started it, the
// running download, the newer version found, the last message about either, and the restart
// into an installed update.

#include "platform/worker.h"
#include "update/manifest.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::app {

using CheckAnswer = std::expected<update::Info, std::string>;
using DownloadAnswer = std::expected<std::filesystem::path, std::string>;

// The restart waits for the close it asks for: Asked until a frame carries that request,
// Asking while the close sequence asks about unsaved work, Closing once a request passed. The
// new program starts only at the exit of a window whose close passed.
enum class Restart { None, Asked, Asking, Closing };

class WindowPort;

struct UpdateState {
    // Starts the check on a worker unless one runs or there is nothing to check with; a
    // manual check says "Checking for updates..." meanwhile.
    void start_check(const std::function<CheckAnswer(std::chrono::seconds)>& check_for_update,
                     bool manual, std::chrono::seconds delay, WindowPort& window);
    // The update bar's "Update and restart": the restart at once when the update is in place
    // already, else the download on a worker.
    void start_download(const std::function<DownloadAnswer(const update::Info&)>& install_update,
                        WindowPort& window);
    // The frame's step: takes the answers of the check (a newer version than the running one
    // is offered unless it is the one the user skipped, which only a manual check offers
    // again) and of the download (an installed update asks for the restart). True when the
    // check answered, so that the time of the last check is kept.
    bool poll(WindowPort& window, std::string_view skipped_version);
    // The restart after this frame's close step: whether a close was requested and passed,
    // and whether the close came to rest (no question up, the close not allowed).
    void follow_restart(bool close_requested, bool passes, bool close_settled);

    std::optional<platform::Worker<CheckAnswer>> check;
    bool manual_check = false;
    std::optional<platform::Worker<DownloadAnswer>> download;
    std::optional<update::Info> available;
    std::optional<std::string> message;
    // The new executable, in place and ready to run once this window ends.
    std::optional<std::filesystem::path> installed;
    Restart restart = Restart::None;

private:
    void take_check_answer(CheckAnswer answer, std::string_view skipped_version);
    void take_download_answer(DownloadAnswer answer, WindowPort& window);
    void ask_for_restart(WindowPort& window);
};

} // namespace tovrin::app
