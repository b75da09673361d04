#include "../support/scratch_folder.h"
#include "app/app.h"
#include "fake_window.h"
#include "persist/settings_file.h"
#include "platform/platform.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace tovrin::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FakeWindow;
using testing::ImGuiHeadless;

class AppTest : public ::testing::Test {
protected:
    AppTest() { fs::create_directories(folder_ / "data"); }

    std::unique_ptr<App> make_app(LaunchOptions options = {}) {
        AppEnvironment env{.window = &window_,
                           .data_folder = folder_ / "data",
                           .default_font = "Hack (built in)",
                           .now = [this] { return clock_; }};
        return std::make_unique<App>(std::move(env), options);
    }

    InputFrame frame(App& app, InputFrame input = {}) {
        input.system_prefers_dark = system_dark_;
        app.update(input);
        window_.end_frame();
        return input;
    }

    fs::path write_file(const std::string& name, const std::string& content) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fs::path settings_path() const { return settings_file_path(folder_ / "data"); }

    ImGuiHeadless imgui_;
    FakeWindow window_;
    tovrin::test_support::ScratchFolder scratch_{"tovrin-app-test"};
    const fs::path& folder_ = scratch_.path();
    SteadyClock::time_point clock_{};
    bool system_dark_ = false;
};

TEST_F(AppTest, TitleFollowsTheCurrentTabAndIsSentOnlyWhenItChanges) {
    auto app = make_app();
    frame(*app);
    frame(*app);
    EXPECT_EQ(window_.titles, std::vector<std::string>{"Untitled - Tovrin Notepad"});

    app->open_path(write_file("a.txt", "hello"));
    frame(*app);
    EXPECT_EQ(window_.titles.back(), "a.txt - Tovrin Notepad");

    Document& doc = app->tabs().current_tab().document;
    doc.replace(0, 0, "x", EditKind::Typing);
    frame(*app);
    EXPECT_EQ(window_.titles.back(), "*a.txt - Tovrin Notepad");
    EXPECT_EQ(window_.titles.size(), 3u);
}

TEST_F(AppTest, OpensCommandLineFilesInOrderAndMissingOnesAsNewFiles) {
    const fs::path a = write_file("a.txt", "one");
    const fs::path b = write_file("b.txt", "two");
    auto app = make_app({.files = {a, folder_ / "new.txt", b}});
    ASSERT_EQ(app->tabs().tabs().size(), 3u);
    EXPECT_EQ(app->tabs().current_index(), 2u);
    EXPECT_EQ(app->tabs().tabs()[0].document.text().to_string(), "one");
    EXPECT_EQ(app->tabs().tabs()[1].document.text().char_count(), 0u);
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "New file: " + platform::path_to_text(folder_ / "new.txt"));

    app->open_path(a);
    EXPECT_EQ(app->tabs().tabs().size(), 3u) << "an open file is switched to, not opened twice";

    EXPECT_EQ(app->tabs().current_index(), 0u);
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    app->open_path("relative-new.txt");
    fs::current_path(previous);
    EXPECT_EQ(app->tabs().current_tab().document.path, folder_ / "relative-new.txt")
        << "a new file is bound to an absolute path";
}

TEST_F(AppTest, ChangedSettingsAreWrittenInTheSameFrameAndOnlyThen) {
    auto app = make_app();
    frame(*app);
    EXPECT_FALSE(fs::exists(settings_path())) << "loading the defaults writes nothing";

    app->settings().live.word_wrap = false;
    frame(*app);
    auto text = platform::read_file(settings_path());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"word_wrap\": false"), std::string::npos);

    fs::remove(settings_path());
    frame(*app);
    EXPECT_FALSE(fs::exists(settings_path())) << "an unchanged record is not written again";

    app->on_exit();
    EXPECT_TRUE(fs::exists(settings_path())) << "the exit hook always writes";
}

TEST_F(AppTest, ThemeChangesRestyleTheSameFrameWithoutAccumulating) {
    auto app = make_app();
    app->settings().live.theme = Theme::Light;
    frame(*app);
    const ImVec4 light_panel = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    EXPECT_FLOAT_EQ(light_panel.x, 243 / 255.0f);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, 8.0f);

    app->settings().live.theme = Theme::Dark;
    frame(*app);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, 23 / 255.0f);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_TextSelectedBg].x, 138 / 255.0f);

    ImGui::GetStyle().ItemSpacing.x = 99; // something else touched the live style
    app->settings().live.theme = Theme::Light;
    frame(*app);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, light_panel.x);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, 8.0f);

    system_dark_ = true;
    app->settings().live.theme = Theme::System;
    frame(*app);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, 23 / 255.0f);
    system_dark_ = false; // the desktop switched while the program runs
    frame(*app);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, light_panel.x);
}

TEST_F(AppTest, UpdatedNoticeDisappearsAfterThreeAndAHalfSecondsWithoutInput) {
    auto app = make_app({.files = {}, .updated = true});
    frame(*app);
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "Updated to version 1.0.0");
    ASSERT_FALSE(window_.repaint_delays.empty());
    EXPECT_EQ(window_.repaint_delays.back(), 3600ms);

    clock_ += 3500ms;
    frame(*app);
    EXPECT_TRUE(app->notice()) << "still shown at exactly 3.5 s";
    clock_ += 1ms;
    frame(*app);
    EXPECT_FALSE(app->notice());
}

TEST_F(AppTest, HandOffFocusEntryRaisesTheWindowAndPathsOpen) {
    auto app = make_app();
    app->hand_off_list()->append(std::string(focus_request_entry));
    app->hand_off_list()->append(write_file("c.txt", "c"));
    frame(*app);
    EXPECT_EQ(window_.unminimizes, 1);
    EXPECT_EQ(window_.focuses, 1);
    EXPECT_EQ(window_.titles.back(), "c.txt - Tovrin Notepad");
    EXPECT_EQ(app->tabs().tabs().size(), 1u) << "the empty untitled tab was replaced";
}

TEST_F(AppTest, DroppedFilesOpenInDropOrder) {
    auto app = make_app();
    InputFrame input;
    for (const fs::path& file : {write_file("1.txt", "1"), write_file("2.txt", "2"), fs::path(),
                                 write_file("3.txt", "3")}) {
        input.events.push_back({FileDrop{file}});
    }
    frame(*app, input);
    ASSERT_EQ(app->tabs().tabs().size(), 3u);
    EXPECT_EQ(app->tabs().current_index(), 2u);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "3.txt");
}

TEST_F(AppTest, RegainingFocusReloadsCleanTabsAndFlagsDirtyOnes) {
    const fs::path clean = write_file("clean.txt", "old");
    const fs::path dirty = write_file("dirty.txt", "old");
    auto app = make_app({.files = {clean, dirty}});
    app->tabs().tabs()[1].document.replace(0, 0, "mine ", EditKind::Typing);

    InputFrame away;
    away.focused = false;
    frame(*app, away);
    write_file("clean.txt", "new text");
    write_file("dirty.txt", "new text");
    for (const fs::path& path : {clean, dirty}) {
        fs::last_write_time(path, fs::last_write_time(path) + 10s);
    }
    InputFrame back;
    back.focused = true;
    frame(*app, back);

    EXPECT_EQ(app->tabs().tabs()[0].document.text().to_string(), "new text");
    EXPECT_FALSE(app->tabs().tabs()[0].changed_on_disk);
    EXPECT_EQ(app->tabs().tabs()[1].document.text().to_string(), "mine old");
    EXPECT_TRUE(app->tabs().tabs()[1].changed_on_disk);
}

TEST_F(AppTest, BigFilesLoadOnAWorkerWhileTheTabWaits) {
    const fs::path big = write_file("big.txt", std::string(4 * 1024 * 1024, 'a'));
    auto app = make_app({.files = {big}});
    ASSERT_TRUE(app->tabs().current_tab().loader);
    for (int i = 0; i < 500 && app->tabs().current_tab().loader; ++i) {
        frame(*app);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(app->tabs().current_tab().loader);
    EXPECT_EQ(app->tabs().current_tab().document.text().char_count(), 4u * 1024 * 1024);
    EXPECT_NE(std::find(window_.repaint_delays.begin(), window_.repaint_delays.end(), 100ms),
              window_.repaint_delays.end());
}

TEST_F(AppTest, CloseAsksAboutUnsavedTabsOnlyWhenTheSessionIsOff) {
    const fs::path file = write_file("f.txt", "text");
    auto app = make_app({.files = {file}});
    app->new_document(); // an empty untitled tab is never asked about
    app->tabs().tabs()[0].document.replace(0, 0, "more ", EditKind::Typing);
    InputFrame close;
    close.events.push_back({CloseRequest{}});

    frame(*app, close);
    EXPECT_EQ(window_.cancelled_closes, 0) << "with the session on nothing is asked";

    app->settings().live.restore_session = false;
    frame(*app, close);
    EXPECT_EQ(window_.cancelled_closes, 1);
    ASSERT_EQ(app->dialogs().size(), 1u);
    const auto* unsaved = std::get_if<UnsavedDialog>(&app->dialogs().back());
    ASSERT_NE(unsaved, nullptr);
    EXPECT_EQ(unsaved->tab_id, app->tabs().tabs()[0].tab_id);
    EXPECT_TRUE(unsaved->closing_window);
    EXPECT_EQ(app->tabs().current_index(), 0u);
}

} // namespace
} // namespace tovrin::app
