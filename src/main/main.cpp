// The entry point: picks the process's role from the command line and carries it out.

#include "app/app.h"
#include "app/app_environment.h"
#include "fonts/font_files.h"
#include "integration/app_icon.h"
#include "ipc/hand_off_client.h"
#include "ipc/hand_off_server.h"
#include "launch/command_line.h"
#include "main/one_shot_roles.h"
#include "main/window_runner.h"
#include "platform/platform.h"
#include "platform/spell_checker.h"
#include "update/check.h"
#include "update/download.h"

#include <cstdio>
#include <memory>
#include <span>
#include <variant>

namespace {

using namespace tovrin;

runner::WindowOptions main_window_options(std::span<const std::uint8_t> icon) {
    return {.title = "Tovrin Notepad",
            .app_id = "tovrin-notepad",
            .width = 960,
            .height = 640,
            .min_width = 360,
            .min_height = 240,
            .icon_size = integration::app_icon_size,
            .icon_rgba = icon};
}

runner::AppCreator app_creator(const launch::LaunchOptions& options) {
    return [&options](app::WindowPort& port)
               -> std::expected<std::unique_ptr<app::FrameClient>, std::string> {
        app::AppEnvironment environment{
            .window = &port,
            .data_folder = platform::data_folder(),
            .default_font = fonts::default_font_name(),
            .start_hand_off_server =
                [](ipc::ReceivedPaths received) -> std::unique_ptr<ipc::HandOffServer> {
                auto server =
                    ipc::HandOffServer::start(platform::data_folder(), std::move(received));
                return server ? std::move(*server) : nullptr;
            },
            .check_for_update = update::check_after_delay,
            .install_update = update::install_over_running_program,
            .open_spell_checker = platform::open_system_spell_checker,
        };
        return std::make_unique<app::App>(std::move(environment), options);
    };
}

int run_window_role(const launch::LaunchOptions& options) {
    if (auto executable = platform::executable_path()) {
        launch::remove_old_executable(*executable);
    }
    platform::enable_per_monitor_dpi();
    const std::vector<std::uint8_t> icon = integration::draw_app_icon();
    const auto result = runner::run_window(main_window_options(icon), app_creator(options));
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", result.error().c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto arguments = platform::command_line_arguments(argc, argv);
    const launch::LaunchRole role = launch::parse_command_line(arguments);
    if (const auto* redirect = std::get_if<launch::RedirectRole>(&role)) {
        return runner::run_redirect_role(redirect->set_redirect);
    }
    if (std::holds_alternative<launch::UninstallRole>(role)) {
        return runner::run_uninstall_role();
    }
    if (std::holds_alternative<launch::HelpRole>(role)) {
        return runner::run_help_role();
    }
    if (std::holds_alternative<launch::VersionRole>(role)) {
        return runner::run_version_role();
    }
    const auto& options = std::get<launch::LaunchOptions>(role);
    // A running window takes the files, and this launch has nothing more to do.
    if (!options.new_window &&
        ipc::hand_off_to_running_window(platform::data_folder(), options.files)) {
        return 0;
    }
    return run_window_role(options);
}
