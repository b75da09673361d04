#include "app/app.h"
#include "app/title.h"
#include "persist/settings_file.h"
#include "ui/central_panel.h"
#include "ui/notice.h"

namespace tovrin::app {
namespace {

constexpr auto notice_duration = std::chrono::milliseconds(3500);
constexpr auto notice_repaint_margin = std::chrono::milliseconds(100);

} // namespace

void App::update(InputFrame& input) {
    apply_theme(input);
    poll_workers();
    take_hand_off();
    open_dropped_files(input);
    check_focus_regained(input);
    env_.window->begin_widgets(input);
    draw_panels();
    show_notice();
    update_title();
    write_changed_settings();
    send_wanted_close();
    handle_close_request(input);
}

void App::apply_theme(const InputFrame& input) {
    const float pixels_per_point = input.pixels_per_point;
    const Theme theme = settings_.live.theme;
    // "System" follows the desktop while the program runs, so its answer is part of the key.
    const bool dark = theme_is_dark(theme, theme == Theme::System && input.system_prefers_dark);
    if (theme_.applied == theme && theme_.applied_dark == dark &&
        theme_.applied_scale == pixels_per_point) {
        return;
    }
    theme_.applied = theme;
    theme_.applied_dark = dark;
    theme_.applied_scale = pixels_per_point;
    theme_.styles = build_theme_styles();
    ImGuiStyle& style = ImGui::GetStyle();
    style = dark ? theme_.styles.dark : theme_.styles.light;
    style.ScaleAllSizes(pixels_per_point);
    ImGui::GetIO().FontGlobalScale = pixels_per_point;
    theme_.visuals = dark ? dark_visuals() : light_visuals();
}

void App::take_hand_off() {
    for (const std::filesystem::path& entry : hand_off_->take_all()) {
        if (entry.native() == std::filesystem::path(focus_request_entry).native()) {
            env_.window->unminimize();
            env_.window->focus();
        } else {
            open_path(entry);
        }
    }
}

void App::open_dropped_files(const InputFrame& input) {
    for (const std::filesystem::path& file : input.dropped_files()) {
        if (!file.empty()) {
            open_path(file);
        }
    }
}

void App::draw_panels() {
    ui::draw_central_panel("central");
}

void App::show_notice() {
    if (!notice_) {
        return;
    }
    const auto elapsed = now() - notice_->since;
    if (elapsed > notice_duration) {
        notice_.reset();
        return;
    }
    ui::draw_notice(notice_->text);
    env_.window->request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(
        notice_duration + notice_repaint_margin - elapsed));
}

void App::update_title() {
    std::string title = window_title(tabs_.current_tab());
    if (title != window_state_.last_title) {
        env_.window->set_title(title);
        window_state_.last_title = std::move(title);
    }
}

void App::write_changed_settings() {
    if (settings_.live != settings_.written) {
        save_settings(env_.data_folder, settings_.live);
        settings_.written = settings_.live;
    }
}

void App::send_wanted_close() {
    if (window_state_.close_wanted) {
        window_state_.close_wanted = false;
        env_.window->close();
    }
}

} // namespace tovrin::app
