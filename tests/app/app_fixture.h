/*
 * Builds an App whose window, clocks, file dialogs, program starts and data folder are replaced by
 * fixture members, so that a test drives it one frame at a time and then reads what those members
 * recorded. A test sets the members it needs, calls make_app, and then calls frame for each step.
 * The clock closures read their members when called, so moving clock_ affects an App that already
 * exists. The App holds a pointer to window_ and closures over the fixture, so it must not outlive
 * the test.
 */
#pragma once
// A headless App over a scratch data folder, controllable clocks and the recording window.

#include "../support/scratch_folder.h"
#include "app/app.h"
#include "app/app_environment.h"
#include "app/dialogs/notice.h"
#include "fake_file_dialogs.h"
#include "fake_window.h"
#include "launch/command_line.h"
#include "persist/settings_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <string>

namespace tovrin::app {

class AppTest : public ::testing::Test {
protected:
    // Made before any App exists, because an ofstream creates no folders and a test may write
    // data/settings.json first.
    AppTest() { std::filesystem::create_directories(data_folder()); }

    std::unique_ptr<App> make_app(launch::LaunchOptions options = {}) {
        AppEnvironment env{
            .window = &window_,
            .data_folder = data_folder(),
            .default_font = "Hack (built in)",
            .now = [this] { return clock_; },
            .local_time = [this] { return local_time_; },
            .show_file_dialog = file_dialogs_.show(),
            .start_program =
                [this](const std::filesystem::path& program,
                       std::span<const std::string> arguments) {
                    // The span does not own its strings, so they are copied into the record; the
                    // result true reports a successful start.
                    started_.push_back({program, {arguments.begin(), arguments.end()}});
                    return true;
                },
            .start_hand_off_server = start_hand_off_server_};
        // Runs after the defaults are in place, so a test can replace any of them; an unset
        // function is skipped.
        if (adjust_environment_) {
            adjust_environment_(env);
        }
        return std::make_unique<App>(std::move(env), options);
    }

    // Returns the input as update left it, so a test can ask which presses are still there. The
    // theme flag comes from system_dark_, whatever the caller put in the input.
    input::InputFrame frame(App& app, input::InputFrame input = {}) {
        input.system_prefers_dark = system_dark_;
        window_.start_frame(input);
        app.update(input);
        EXPECT_TRUE(app.tabs().check_invariant());
        window_.end_frame();
        return input;
    }

    // A frame in which the keys with this ImGui name are held down from its start.
    void frame_with_imgui_key(App& app, ImGuiKey key) {
        ImGuiIO& io = ImGui::GetIO();
        // KeysDown is indexed through KeyMap, so mapping the key to its own number makes the next
        // line press exactly that key.
        io.KeyMap[key] = static_cast<int>(key);
        io.KeysDown[key] = true;
        frame(app);
        io.KeysDown[key] = false;
    }

    static input::InputFrame press(input::Key key, input::Modifiers modifiers) {
        input::InputFrame input;
        input.events.push_back({input::KeyPress{.key = key, .modifiers = modifiers}});
        return input;
    }

    static input::InputFrame close_request() {
        input::InputFrame input;
        input.events.push_back({input::CloseRequest{}});
        return input;
    }

    std::filesystem::path write_file(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the path is returned. Binary mode keeps line breaks as given, on Windows too.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::filesystem::path data_folder() const { return folder_ / "data"; }
    std::filesystem::path settings_path() const {
        return persist::settings_file_path(data_folder());
    }

    // A document with unsaved text, bound to a file of that name.
    void add_edited_file(App& app, const std::string& name) {
        app.open_path(write_file(name, "saved"));
        app.tabs().current_tab().document.replace(text::CharIndex(), text::CharIndex(), "unsaved ",
                                                  doc::EditKind::Typing);
    }

    testing::ImGuiHeadless imgui_;
    testing::FakeWindow window_;
    testing::FakeFileDialogs file_dialogs_;
    tovrin::test_support::ScratchFolder scratch_{"tovrin-app-test"};
    // Refers into scratch_, which therefore has to be declared first.
    const std::filesystem::path& folder_ = scratch_.path();
    SteadyClock::time_point clock_{};
    platform::LocalTime local_time_{.year = 2026, .month = 2, .day = 3, .hour = 9, .minute = 7};
    bool system_dark_ = false;
    std::function<std::unique_ptr<ipc::HandOffServer>(ipc::ReceivedPaths)> start_hand_off_server_;
    struct Started {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };
    std::vector<Started> started_;
    // Sets the seams a test needs beyond the ones above.
    std::function<void(AppEnvironment&)> adjust_environment_;
};

inline constexpr input::Modifiers ctrl{.ctrl = true};
inline constexpr input::Modifiers ctrl_shift{.ctrl = true, .shift = true};

} // namespace tovrin::app
