#pragma once
// The App: everything the window shows, and the frame cycle that draws it. Its state is a few
// plain records grouped by concern; the frame (frame.cpp) runs its steps in a fixed order.

#include "app/dialog.h"
#include "app/frame_client.h"
#include "app/hand_off_list.h"
#include "app/theme.h"
#include "app/window_port.h"
#include "doc/tab_list.h"
#include "launch/command_line.h"
#include "persist/settings.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::app {

using SteadyClock = std::chrono::steady_clock;

// What the App needs from outside; tests replace the clock and the folder.
struct AppEnvironment {
    WindowPort* window = nullptr;
    std::filesystem::path data_folder;
    std::string default_font;
    std::function<SteadyClock::time_point()> now = [] { return SteadyClock::now(); };
};

struct SettingsState {
    Settings live;
    Settings written; // the values last written to the settings file
};

struct ThemeState {
    std::optional<Theme> applied; // none until the first frame applies it
    bool applied_dark = false;
    float applied_scale = 0;
    ThemeStyles styles;
    Visuals visuals;
};

struct Notice {
    std::string text;
    SteadyClock::time_point since;
};

struct WindowState {
    std::string last_title;
    bool was_focused = true;
    bool close_allowed = false;
    bool close_wanted = false;
};

struct EditorRequests {
    bool focus = false;
};

inline constexpr std::string_view program_version = "1.0.0";

class App final : public FrameClient {
public:
    App(AppEnvironment environment, const LaunchOptions& options);

    void update(InputFrame& input) override;
    void on_exit() override;

    // Operations other parts of the program call.
    void open_path(const std::filesystem::path& path);
    void reload(std::size_t index);
    void new_document();
    void add_tab(Document document, std::optional<DocumentReceiver> loader = std::nullopt);
    void close_tab(std::size_t index);
    void set_notice(std::string text);
    void push_dialog(Dialog dialog);

    const TabList& tabs() const { return tabs_; }
    TabList& tabs() { return tabs_; }
    SettingsState& settings() { return settings_; }
    const std::vector<Dialog>& dialogs() const { return dialogs_; }
    const std::optional<Notice>& notice() const { return notice_; }
    const ThemeState& theme() const { return theme_; }
    const WindowState& window_state() const { return window_state_; }
    bool editor_focus_requested() const { return editor_.focus; }
    std::shared_ptr<HandOffList> hand_off_list() const { return hand_off_; }
    bool settings_page_shown() const { return settings_page_; }

private:
    // Frame steps, in the order the frame runs them.
    void apply_theme(const InputFrame& input);
    void poll_workers();
    void take_hand_off();
    void open_dropped_files(const InputFrame& input);
    void check_focus_regained(const InputFrame& input);
    void draw_panels();
    void show_notice();
    void update_title();
    void write_changed_settings();
    void send_wanted_close();
    void handle_close_request(const InputFrame& input);

    void run_close_sequence();
    SteadyClock::time_point now() const { return env_.now(); }

    AppEnvironment env_;
    TabList tabs_;
    SettingsState settings_;
    ThemeState theme_;
    EditorRequests editor_;
    bool settings_page_ = false;
    std::vector<Dialog> dialogs_;
    std::optional<Notice> notice_;
    std::shared_ptr<HandOffList> hand_off_ = std::make_shared<HandOffList>();
    WindowState window_state_;
};

} // namespace tovrin::app
