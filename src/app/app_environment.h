#pragma once
// What the App needs from outside: the window, the data folder, the clocks and the seams to
// the system, each of which tests replace.

#include "app/jobs/update_state.h"
#include "app/window/window_port.h"
#include "fonts/font_files.h"
#include "integration/integration.h"
#include "ipc/hand_off_server.h"
#include "platform/file_dialog.h"
#include "platform/local_time.h"
#include "platform/open_url.h"
#include "platform/platform.h"
#include "spell/spell_session.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::app {

// What the App needs from outside; tests replace the clock and the folder.
struct AppEnvironment {
    WindowPort* window = nullptr;
    std::filesystem::path data_folder;
    std::string default_font;
    fonts::FontSources font_sources = fonts::system_font_sources();
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };
    // The wall clock, for the time and date the user inserts.
    std::function<platform::LocalTime()> local_time = platform::local_time_now;
    // Puts up the system's file dialog; `on_answered` wakes the window when it has an answer.
    std::function<std::unique_ptr<platform::FileDialog>(const platform::FileDialogRequest&,
                                                        std::function<void()> on_answered)>
        show_file_dialog = platform::show_file_dialog;
    // Starts a program without waiting for it and says whether it started.
    std::function<bool(const std::filesystem::path&, std::span<const std::string>)> start_program =
        platform::start_detached;
    // The program's place in the system, which the settings page shows and changes; a step
    // whose function is left empty stays disabled.
    std::function<integration::IntegrationStatus()> read_integration_status =
        integration::read_integration_status;
    std::function<bool()> notepad_app_present = integration::notepad_app_present;
    std::function<integration::JobResult(integration::Job)> run_integration_job =
        integration::run_job;
    std::function<std::expected<void, std::string>()> open_default_apps =
        integration::open_default_apps;
    // Hand a web page, or a settings or Store address, to the system.
    std::function<void(std::string_view)> open_url = platform::open_url;
    std::function<void(std::string_view)> open_shell_uri = platform::open_shell_uri;
    // Starts the single-instance server, which calls the function it is given on its own
    // thread with the paths a later launch hands over; nothing when it cannot start. Empty:
    // the App serves no later launch.
    std::function<std::unique_ptr<ipc::HandOffServer>(ipc::ReceivedPaths)> start_hand_off_server =
        {};
    // The wall clock in seconds since 1970-01-01 UTC, for the time of the last update check.
    std::function<std::int64_t()> unix_time = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The update check's worker, given its delay, and the download job that puts a newer
    // version in the running program's place. Empty: no check runs, no update installs.
    std::function<CheckAnswer(std::chrono::seconds delay)> check_for_update = {};
    std::function<DownloadAnswer(const update::Info&)> install_update = {};
    // Opens the system's spell checker, on a worker, the first time words are checked. Empty:
    // spelling is never checked.
    spell::OpenChecker open_spell_checker = {};
};

} // namespace tovrin::app
