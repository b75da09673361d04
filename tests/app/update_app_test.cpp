// The update check and the update bar in the App, with the check's worker and the download
// job replaced: nothing here reaches the network.

#include "app_fixture.h"
#include "persist/session_file.h"
#include "persist/settings_state.h"

#include <imgui_internal.h>
#include <mutex>
#include <thread>

namespace tovrin::app {
namespace {

using update::Info;

// The clock stands still at this value, so the times in the tests can be compared exactly.
constexpr std::int64_t start_time = 2'000'000'000;

// Both asset fields get the same value, so two calls with one version compare equal; the install
// test relies on this to recognize the offer it chose.
Info info(std::string version) {
    const update::Asset asset{"releases/build", "00"};
    return {std::move(version), "Faster find.", asset, asset};
}

class UpdateApp : public AppTest {
protected:
    // The worker hooks copy the shared pointer to the fakes, while the clock hook holds the
    // fixture itself. The hooks read the answers when they are called, so a test may change an
    // answer after the fixture is built.
    UpdateApp() {
        adjust_environment_ = [this](AppEnvironment& env) {
            env.unix_time = [this] { return unix_time_; };
            env.check_for_update = [fakes = fakes_](std::chrono::seconds delay) {
                const std::lock_guard lock(fakes->mutex);
                fakes->delays.push_back(delay);
                return fakes->answer;
            };
            env.install_update = [fakes = fakes_](const Info& chosen) {
                const std::lock_guard lock(fakes->mutex);
                fakes->installed.push_back(chosen);
                return fakes->download_answer;
            };
        };
    }

    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before make_app starts an app that reads it. A last_check of 0 makes the check at start due,
    // and start_time keeps it from running.
    std::unique_ptr<App> make_app_with(std::int64_t last_check, bool check_updates = true) {
        std::ofstream(settings_path())
            << R"({"check_updates": )" << (check_updates ? "true" : "false")
            << R"(, "last_update_check": )" << last_check << "}";
        return make_app();
    }

    // Frames until the workers have answered.
    void settle(App& app) {
        // Frames have to run while waiting, since the app takes a worker's answer during a frame.
        // The bound of 2000 rounds ends the wait when a worker hangs, and the expectations that
        // follow then report the failure.
        for (int i = 0; i < 2000 && (app.updates().check || app.updates().download); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(app);
        }
        frame(app);
    }

    // Returns a copy made under the lock, as a worker may be adding to the list at the same time.
    std::vector<std::chrono::seconds> delays() {
        const std::lock_guard lock(fakes_->mutex);
        return fakes_->delays;
    }

    // Presses a button of the update bar as a click would.
    void press(App& app, const char* label) {
        // A button's id is the hash of its label seeded with the id of its window, so the window
        // must have been drawn before this runs. ActivateItem only queues the press for the next
        // frame, which is why frames follow it. The label must match the button's text exactly.
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            if (std::string_view(window->Name) == "update") {
                ImGui::ActivateItem(ImHashStr(label, 0, window->ID));
                frame(app);
                frame(app);
                return;
            }
        }
        ADD_FAILURE() << "no update bar";
    }

    std::int64_t unix_time_ = start_time;
    // What the workers' stand-ins answer and record. A worker may outlive the test, so they
    // hold this, not the test.
    struct Fakes {
        // Guards the fields below against the workers. A test can also hold it to stop a worker
        // inside its hook.
        std::mutex mutex;
        CheckAnswer answer = info("1.0.1");
        DownloadAnswer download_answer = std::filesystem::path("/opt/tovrin/tovrinnotepad");
        std::vector<std::chrono::seconds> delays;
        std::vector<Info> installed;
    };
    // Initialized before the constructor's body runs, although it is declared after it, so the
    // hooks set there copy a valid pointer.
    std::shared_ptr<Fakes> fakes_ = std::make_shared<Fakes>();
};

// Twenty hours are 72,000 seconds. A last check exactly that long ago is not yet due, and one
// second more makes it due. A last check in the future gives a negative age and does not count as
// due either.
TEST_F(UpdateApp, AnAutomaticCheckRunsAtStartOnlyWhenMoreThanTwentyHoursHavePassed) {
    const struct {
        std::int64_t last_check;
        bool check_updates;
        bool checks;
    } cases[] = {
        {0, true, true},
        {start_time - 72'001, true, true},
        {start_time - 72'000, true, false},
        {start_time + 100, true, false}, // a clock set back
        {0, false, false},
    };
    for (const auto& [last_check, check_updates, checks] : cases) {
        fakes_->delays.clear();
        auto app = make_app_with(last_check, check_updates);
        settle(*app);
        // The hook records the delay it is given without sleeping, so the four seconds asked for
        // at start cost the test nothing.
        EXPECT_EQ(delays(), checks ? std::vector{std::chrono::seconds(4)}
                                   : std::vector<std::chrono::seconds>{})
            << last_check;
    }
}

TEST_F(UpdateApp, TheAnswerBecomesTheOfferTheMessageOrNothing) {
    const struct {
        CheckAnswer answer;
        bool manual;
        std::string skipped;
        bool offered;
        std::optional<std::string> message;
    } cases[] = {
        {info("1.0.1"), false, "", true, std::nullopt},
        {info("1.0.1"), false, "1.0.1", false, std::nullopt},
        {info("1.0.1"), true, "1.0.1", true, std::nullopt},
        {info("1.0.0"), true, "", false, "You have the newest version (1.0.0)."},
        {info("v1.0"), true, "", false, "You have the newest version (1.0.0)."},
        {info("1.0.0.0"), false, "", false, std::nullopt},
        {std::unexpected(std::string("Couldn't reach the update site.")), true, "", false,
         "Couldn't reach the update site."},
        {std::unexpected(std::string("Couldn't reach the update site.")), false, "", false,
         std::nullopt},
    };
    for (const auto& [answer, manual, skipped, offered, message] : cases) {
        fakes_->answer = answer;
        // With the last check at start_time no check runs at start, so the result comes from the
        // one started below.
        auto app = make_app_with(start_time);
        app->settings().live.skipped_version = skipped;
        app->start_update_check(manual, std::chrono::seconds(0));
        settle(*app);
        EXPECT_EQ(app->updates().available.has_value(), offered) << fakes_->answer.has_value();
        EXPECT_EQ(app->updates().message, message);
        EXPECT_EQ(app->settings().live.last_update_check, start_time);
    }
}

TEST_F(UpdateApp, AManualCheckSaysSoAndASecondCheckWaitsForTheFirst) {
    // Holding the mutex stops the first worker inside its hook, so that check is certain to be
    // under way when the second is requested. It must be released before settle, which waits for
    // that worker, and before delays, which takes the same mutex.
    std::unique_lock hold(fakes_->mutex);
    auto app = make_app_with(start_time);
    app->start_update_check(true, std::chrono::seconds(0));
    EXPECT_EQ(app->updates().message, "Checking for updates...");
    app->start_update_check(false, std::chrono::seconds(0));
    hold.unlock();
    settle(*app);
    // One recorded delay means the second request started no worker of its own, neither at once
    // nor after the first had finished.
    EXPECT_EQ(delays().size(), 1u);
}

// The skipped version is what keeps later automatic checks from offering 1.0.1 again.
TEST_F(UpdateApp, NotNowSkipsTheVersion) {
    auto app = make_app_with(0);
    settle(*app);
    ASSERT_TRUE(app->updates().available);
    press(*app, "Not now");
    EXPECT_FALSE(app->updates().available);
    EXPECT_EQ(app->settings().live.skipped_version, "1.0.1");
}

// Follows the whole path: the check at start makes the offer, the button starts the download, its
// answer leads to closing the window, and only on_exit starts the program. The path started is the
// one the download hook returned.
TEST_F(UpdateApp, AnInstalledUpdateStartsTheNewProgramOnceTheWindowHasClosed) {
    auto app = make_app_with(0);
    settle(*app);
    press(*app, "Update and restart");
    settle(*app);
    ASSERT_EQ(fakes_->installed.size(), 1u);
    EXPECT_EQ(fakes_->installed[0], info("1.0.1"));
    EXPECT_TRUE(started_.empty()) << "not while the window is still open";
    frame(*app);
    EXPECT_TRUE(window_.ended) << "the session keeps everything, so nothing is asked";
    app->on_exit();
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].program, "/opt/tovrin/tovrinnotepad");
    EXPECT_EQ(started_[0].arguments, std::vector<std::string>{"--updated"});
    // The settings began with a last check of 0, so finding start_time in the file shows that the
    // time of the check was saved.
    EXPECT_EQ(persist::load_settings(data_folder(), "").settings.last_update_check, start_time);
}

// Whenever the session cannot keep an edit, the restart asks about it like any other close;
// Cancel keeps the window, and the next "Update and restart" asks again without downloading.
TEST_F(UpdateApp, TheRestartAsksAboutUnsavedWorkTheSessionCannotKeep) {
    const struct {
        const char* name;
        bool restore_session;
        bool new_window;
        bool over_the_limit;
    } cases[] = {
        {"restore off", false, false, false},
        {"new window", true, true, false},
        {"a tab over the session's limit", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all three cases, so what the previous one recorded must go, or
        // the counts below would include it.
        window_ = {};
        started_.clear();
        fakes_->installed.clear();
        std::ofstream(settings_path()) << R"({"last_update_check": 0, "restore_session": )"
                                       << (c.restore_session ? "true" : "false") << "}";
        launch::LaunchOptions options;
        options.new_window = c.new_window;
        auto app = make_app(options);
        add_edited_file(*app, "kept.txt");
        if (c.over_the_limit) {
            // One character more than a session stores for a tab. A newly built document is clean,
            // so the edit that follows is needed to give the tab unsaved work.
            app->add_tab(doc::Document(1, std::string(persist::max_session_text_chars + 1, 'x')));
            app->tabs().current_tab().document.replace(text::CharIndex(), text::CharIndex(), "y",
                                                       doc::EditKind::Typing);
        }
        const std::size_t tabs = app->tabs().size();
        settle(*app);
        press(*app, "Update and restart");
        settle(*app);
        frame(*app);
        ASSERT_FALSE(app->dialogs().empty()) << "the close asks";
        EXPECT_FALSE(window_.ended);

        app->answer_dialog(DialogAnswer::Cancel);
        frame(*app);
        frame(*app);
        EXPECT_FALSE(window_.ended);
        EXPECT_EQ(app->tabs().size(), tabs);
        EXPECT_EQ(app->updates().message, "The update is installed. It takes effect the next "
                                          "time Tovrin Notepad starts.");
        // Cancel has to drop the pending restart as well as the close. If it stayed pending, this
        // exit would start the program.
        app->on_exit();
        EXPECT_TRUE(started_.empty()) << "a window that stayed open restarts nothing";

        press(*app, "Update and restart");
        frame(*app);
        EXPECT_EQ(fakes_->installed.size(), 1u) << "installed once";
        // How many questions come depends on the case, so each is answered in turn, with a frame
        // after it for the app to act on the answer.
        while (!app->dialogs().empty()) {
            app->answer_dialog(DialogAnswer::DontSave);
            frame(*app);
        }
        frame(*app);
        EXPECT_TRUE(window_.ended);
        app->on_exit();
        EXPECT_EQ(started_.size(), 1u);
    }
}

// The offer stays so that the button can be pressed again, and the window is not asked to close.
TEST_F(UpdateApp, AFailedDownloadKeepsTheOfferAndShowsWhy) {
    fakes_->download_answer =
        std::unexpected(std::string("Couldn't write the update: Permission denied"));
    auto app = make_app_with(0);
    settle(*app);
    press(*app, "Update and restart");
    settle(*app);
    EXPECT_TRUE(app->updates().available);
    EXPECT_EQ(app->updates().message, "Couldn't write the update: Permission denied");
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(window_.closes, 0);
}

} // namespace
} // namespace tovrin::app
