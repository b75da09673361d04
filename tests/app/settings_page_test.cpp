// The settings page in the App: its controls bound to the settings, the notepad steps and when
// they can be used, the jobs they start through the workers, the links and the app icon.

#include "app/settings_page/notepad_steps.h"
#include "integration/app_icon.h"
#include "persist/settings_state.h"
#include "pointer_fixture.h"

#include <condition_variable>
#include <imgui_internal.h>
#include <mutex>

namespace tovrin::app {
namespace {

using integration::IntegrationStatus;
using integration::Job;
using integration::NotepadAppState;
using ui::StepAction;

TEST(PageColumn, TakesTheWholeWidthUpTo760PointsThenCentresWithTheLeftMarginCapped) {
    // Up to 776 points the column is the available width less a margin of 16 on each side: 500
    // gives 500 - 32 = 468. At 1000 the width stops at 760 and the rest is split evenly, (1000 -
    // 760) / 2 = 120. At 1400 an even split would be 320, but the left margin stops at 127.
    const struct {
        float available;
        float left;
        float width;
    } cases[] = {
        {500, 16, 468}, {760, 16, 728}, {776, 16, 744}, {1000, 120, 760}, {1400, 127, 760}};
    for (const auto& c : cases) {
        const ui::PageColumn column = ui::page_column(c.available);
        // The comparison is exact, not within a tolerance, so the column has to be worked out in
        // whole points for these widths.
        EXPECT_EQ(column.left, c.left) << c.available;
        EXPECT_EQ(column.width, c.width) << c.available;
    }
}

// Every combination of the status, with and without a job running, on both kinds of system.
TEST(NotepadSteps, TextsAndEnabledRulesFollowTheStatusAndTheRunningJob) {
    // Each bit of the counter is one flag of the status, so 5 means installed with a redirect
    // present. With three app states and two booleans this makes 16 * 3 * 2 * 2 = 192 cases. Odd
    // mixtures are among them, such as 8, a redirect that is ours but not present, and the rules
    // below must hold for those too.
    for (int bits = 0; bits < 16; ++bits) {
        for (const NotepadAppState app :
             {NotepadAppState::Absent, NotepadAppState::Present, NotepadAppState::Checking}) {
            for (const bool job : {false, true}) {
                for (const bool windows : {false, true}) {
                    const IntegrationStatus status{.installed = (bits & 1) != 0,
                                                   .is_installed_copy = (bits & 2) != 0,
                                                   .redirect_present = (bits & 4) != 0,
                                                   .redirect_ours = (bits & 8) != 0,
                                                   .notepad_app = app};
                    // Both availability flags stay true here, so whether a step is enabled depends
                    // on the status, the job and the system alone. The next test turns them off.
                    const auto steps = notepad_steps({.status = status,
                                                      .job_running = job,
                                                      .windows_steps = windows,
                                                      .jobs_available = true,
                                                      .default_apps_available = true});
                    // The trace lasts until the end of this iteration and is added to a failure's
                    // message, which otherwise would not tell which of the combinations broke.
                    SCOPED_TRACE(::testing::Message()
                                 << "status " << bits << " app " << static_cast<int>(app) << " job "
                                 << job << " windows " << windows);
                    const bool installed = status.installed;
                    // Not being installed is decided first: with bits 2, an installed copy that is
                    // not installed, the button still says "Install". An installed app that is
                    // itself a different copy offers to update the installed one.
                    EXPECT_EQ(steps[0].button, !installed ? "Install"
                                               : status.is_installed_copy
                                                   ? "Reinstall"
                                                   : "Update installed copy");
                    // Installing is offered whatever the status says; a running job is the one
                    // thing that blocks it here.
                    EXPECT_EQ(steps[0].enabled, !job);
                    EXPECT_EQ(steps[0].action, StepAction::Install);
                    // Both sides are booleans, so this also fails if the text claims "Installed"
                    // when the status does not.
                    EXPECT_EQ(steps[0].text.starts_with("Installed"), installed);
                    EXPECT_EQ(steps[1].enabled, installed && !job);
                    EXPECT_EQ(steps[1].action, StepAction::OpenDefaultApps);
                    if (!windows) {
                        // On other systems the two last steps stay visible but disabled, whatever
                        // the redirect flags and the app state are.
                        for (const auto& step : {steps[2], steps[3]}) {
                            EXPECT_FALSE(step.enabled);
                            EXPECT_TRUE(step.text.starts_with("For Windows:")) << step.text;
                        }
                        // The system is the innermost loop, so this leaves out the Windows checks
                        // below for one combination and no more.
                        continue;
                    }
                    // Undoing our own redirect does not need an installation: bits 8 has the
                    // redirect without the app installed, and "Undo" must still be enabled when no
                    // job runs. Setting the redirect up, in the other branch, does need one.
                    if (status.redirect_ours) {
                        EXPECT_EQ(steps[2].button, "Undo");
                        EXPECT_EQ(steps[2].enabled, !job);
                        EXPECT_EQ(steps[2].action, StepAction::ConfirmRedirectOff);
                        EXPECT_TRUE(steps[2].text.starts_with("On."));
                    } else {
                        EXPECT_EQ(steps[2].button, "Replace");
                        EXPECT_EQ(steps[2].enabled, installed && !job);
                        EXPECT_EQ(steps[2].action, StepAction::ConfirmRedirectOn);
                        // The text has to appear exactly when a redirect is present, as we are in
                        // the branch where it is not ours. The button is not blocked by it: the
                        // check above asks for an installation and no running job, nothing else.
                        EXPECT_EQ(steps[2].text ==
                                      "notepad.exe is already redirected to another program.",
                                  status.redirect_present);
                    }
                    switch (app) {
                    case NotepadAppState::Absent:
                        EXPECT_EQ(steps[3].button, "Reinstall it");
                        // Enabled even while a job runs, unlike removing the app, which has to
                        // wait for the job to end.
                        EXPECT_TRUE(steps[3].enabled);
                        EXPECT_EQ(steps[3].action, StepAction::ReinstallNotepadApp);
                        break;
                    case NotepadAppState::Checking:
                        EXPECT_EQ(steps[3].text, "Checking...");
                        EXPECT_EQ(steps[3].button, "") << "a spinner in place of the button";
                        break;
                    case NotepadAppState::Present:
                        EXPECT_EQ(steps[3].button, "Remove");
                        // Removing the app does not depend on the installation, so no installed
                        // flag takes part in this rule.
                        EXPECT_EQ(steps[3].enabled, !job);
                        EXPECT_EQ(steps[3].action, StepAction::ConfirmRemoveNotepadApp);
                        break;
                    }
                }
            }
        }
    }
}

TEST(NotepadSteps, WithoutTheJobsOrTheDefaultAppsOnlyTheStorePageIsOffered) {
    // Installed and with our own redirect, the first three steps would all be enabled if the jobs
    // and default apps were available. Whatever disables them here is therefore the availability
    // flags and not the status.
    const auto steps = notepad_steps({.status = {.installed = true, .redirect_ours = true},
                                      .windows_steps = true,
                                      .jobs_available = false,
                                      .default_apps_available = false});
    EXPECT_FALSE(steps[0].enabled);
    EXPECT_FALSE(steps[1].enabled);
    EXPECT_FALSE(steps[2].enabled);
    // The button's label is printed on failure because it tells which form the step took for the
    // default app state.
    EXPECT_TRUE(steps[3].enabled) << steps[3].button;
}

// Windows uninstalls from its own settings page, so the page only says where; elsewhere the
// page has a last row that uninstalls, and its texts speak of this system's folders.
TEST(NotepadSteps, UninstallIsARowOfThePageWhereTheSystemHasNoPageForIt) {
    for (const bool windows : {false, true}) {
        for (const bool installed : {false, true}) {
            for (const bool job : {false, true}) {
                const StepsContext context{.status = {.installed = installed},
                                           .job_running = job,
                                           .windows_steps = windows,
                                           .jobs_available = true};
                SCOPED_TRACE(::testing::Message() << "windows " << windows << " installed "
                                                  << installed << " job " << job);
                const auto row = uninstall_step(context);
                const std::string_view install_text = notepad_steps(context)[0].text;
                if (windows) {
                    // There is no row on Windows in any of the four states, not even a disabled
                    // one.
                    EXPECT_FALSE(row);
                    EXPECT_TRUE(uninstall_note(context).starts_with(
                        "Uninstall any time from Windows Settings"));
                    continue;
                }
                // An ASSERT, since the row is dereferenced below. The row exists even when nothing
                // is installed; it is then disabled, not left out.
                ASSERT_TRUE(row);
                EXPECT_EQ(row->button, "Uninstall");
                EXPECT_EQ(row->action, StepAction::ConfirmUninstall);
                EXPECT_EQ(row->enabled, installed && !job);
                // The note and the row take turns: where the row exists the note is empty, so the
                // page does not explain uninstalling twice.
                EXPECT_EQ(uninstall_note(context), "");
                // Checked for the installed and the not installed wording, with and without a job,
                // because the install step has a different text for them.
                EXPECT_EQ(install_text.find("Start menu"), std::string_view::npos) << install_text;
            }
        }
    }
}

// A job that waits until the test lets it finish, so that the page can be seen while it runs.
struct HeldJob {
    // Guards released and started, which the worker and the test's thread both use.
    std::mutex mutex;
    std::condition_variable released_signal;
    // Goes from false to true once and stays there. A test that releases before starting a job
    // therefore gets a job that finishes without waiting.
    bool released = false;
    // The jobs in the order they began, noted before the wait, so a job that is still held is
    // already in the list.
    std::vector<Job> started;
    // What each job answers: a text on success or an unexpected string on failure. Tests that need
    // another answer set it before the job starts, because they write it without the mutex while
    // run() reads it on the worker.
    integration::JobResult result = std::string("Installed.");

    // Runs on the worker's thread and blocks it until release(). The wait gives up the mutex while
    // it sleeps, so count() and release() can be called from the test in the meantime.
    integration::JobResult run(Job job) {
        std::unique_lock lock(mutex);
        started.push_back(job);
        // The predicate handles a wake-up without a release, and also a release that came before
        // the wait and so notified nobody.
        released_signal.wait(lock, [&] { return released; });
        return result;
    }
    // May be called more than once: the fixture's destructor calls it again after tests that have
    // already released the job.
    void release() {
        const std::lock_guard lock(mutex);
        released = true;
        released_signal.notify_all();
    }
    // Takes the mutex so that a test can poll it while the worker may be adding to the list.
    std::size_t count() {
        const std::lock_guard lock(mutex);
        return started.size();
    }
};

// Replaces the parts of the environment that would touch the system with fakes that count, record
// or hold back. The replacement is stored in the constructor and takes effect when a test makes
// its app. Opening the page reads status_, so a test that needs another status has to set it
// before open_page().
class SettingsPage : public PointerTest {
protected:
    SettingsPage() {
        // The width also matters to the clicks: the gear is looked for 21 points in from the right
        // edge, at 960 - 21 = 939.
        ImGui::GetIO().DisplaySize = ImVec2(960, 3000); // the whole page, without scrolling
        adjust_environment_ = [this](AppEnvironment& env) {
            // Captures the fixture and hands out a copy of status_ as it is at the time of the
            // call, counting how often the app asks.
            env.read_integration_status = [this] {
                ++status_reads_;
                return status_;
            };
            // The check runs on a worker that may outlive the test: it holds nothing of it.
            env.notepad_app_present = [] { return true; };
            // The lambda has its own shared pointer instead of the fixture's this. A worker still
            // inside run() then keeps the mutex and the condition variable alive even if the
            // fixture is destroyed first.
            env.run_integration_job = [job = job_](Job chosen) { return job->run(chosen); };
            // The return type is spelled out because it cannot be deduced from the empty braces,
            // which here mean success.
            env.open_default_apps = [this]() -> std::expected<void, std::string> {
                ++default_apps_opened_;
                return {};
            };
            // Web addresses and shell addresses go into the same list, in the order they were
            // opened.
            env.open_url = [this](std::string_view url) { urls_.emplace_back(url); };
            env.open_shell_uri = [this](std::string_view uri) { urls_.emplace_back(uri); };
        };
    }
    // A test can stop early at an ASSERT with a job still held. Releasing it here, before the base
    // class is destroyed, lets that worker return instead of waiting forever.
    ~SettingsPage() override { job_->release(); }

    // Makes the app, draws one frame so that there is a gear to click, and clicks it. Starting the
    // page this way also makes the app read the integration status once.
    std::unique_ptr<App> open_page() {
        auto app = make_app();
        frame(*app);
        click(*app, {960 - 21, 21}); // the gear
        // An EXPECT, as the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(app->settings_page_shown());
        return app;
    }

    // The id of a control of the page, as the page's scrolling area names it.
    static ImGuiID control(const char* label) {
        // Dear ImGui names a child window after its parent and itself and then adds an id in
        // hexadecimal, so only the start of the name can be compared.
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            if (std::string_view(window->Name).starts_with("central/settings_")) {
                // The window's id is the seed of the hash, as it is when the page draws a control
                // directly in that window. The label must match the page's text exactly, including
                // a part after ##, and a control drawn inside a pushed id would not be found this
                // way.
                return ImHashStr(label, 0, window->ID);
            }
        }
        // Marks the test as failed without stopping it; 0 is the id of no control, so the caller
        // then activates nothing.
        ADD_FAILURE() << "no settings page";
        return 0;
    }

    // Presses the control as a click would, in the next frame.
    void use(App& app, const char* label) {
        ImGui::ActivateItem(control(label));
        // The first frame carries out the activation. The second draws the page once more, with
        // whatever the press has changed.
        frame(app);
        frame(app);
    }

    // Frames until the workers have answered.
    void wait_for_workers(App& app) {
        // Gives up after 2000 rounds, at least two seconds, without reporting a failure itself. If
        // a worker never answers, it is the expectation after the call that fails.
        for (int i = 0;
             i < 2000 && (app.integration_job_running() ||
                          app.integration_status().notepad_app == NotepadAppState::Checking);
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(app);
        }
    }

    // A missing file reads as an empty string, so a search in it fails instead of the read.
    std::string settings_file() {
        std::ifstream file(settings_path());
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // By default this is the installed copy, which makes the first button "Reinstall" and leaves
    // the steps that need an installation enabled.
    IntegrationStatus status_{.installed = true, .is_installed_copy = true};
    int status_reads_ = 0;
    int default_apps_opened_ = 0;
    std::shared_ptr<HeldJob> job_ = std::make_shared<HeldJob>();
    std::vector<std::string> urls_;
};

TEST_F(SettingsPage, TheGearOpensItWithTheStatusReadAndTheNotepadAppCheckedOnAWorker) {
    auto app = open_page();
    // Several frames have been drawn by now, so a count of one also shows that the status is not
    // read in every frame.
    EXPECT_EQ(status_reads_, 1);
    wait_for_workers(*app);
    // The fake check answers true, and the app turns that into Present once the worker is done.
    EXPECT_EQ(app->integration_status().notepad_app, NotepadAppState::Present);
    EXPECT_TRUE(app->integration_status().installed);

    click(*app, {960 - 21, 21});
    EXPECT_FALSE(app->settings_page_shown());
    frame(*app, press(input::Key::Comma, ctrl));
    EXPECT_TRUE(app->settings_page_shown());
    EXPECT_EQ(status_reads_, 2) << "Ctrl+Comma reads the status again";
}

// Each control changes its setting in the frame it is used, and the file has it then.
TEST_F(SettingsPage, ControlsChangeTheirSettingsAndTheFileInTheSameFrame) {
    auto app = open_page();
    // A reference, not a copy: the loop below sees each change through it.
    const persist::Settings& live = app->settings().live;
    // Pairs the text of each checkbox with the setting behind it. The text is hashed into the
    // control's id, so rewording it on the page without changing it here leaves the press without
    // a target, and the check for a change fails.
    const struct {
        const char* label;
        bool persist::Settings::*field;
    } boxes[] = {
        {"Show the status bar", &persist::Settings::status_bar},
        {"Word wrap (long lines continue on the next row)", &persist::Settings::word_wrap},
        {"Line numbers", &persist::Settings::line_numbers},
        {"Highlight the line with the cursor", &persist::Settings::highlight_line},
        {"Show spaces and tabs", &persist::Settings::show_whitespace},
        {"Keep the indentation on a new line", &persist::Settings::auto_indent},
        {"Blinking cursor", &persist::Settings::caret_blink},
        {"Insert spaces instead of tabs", &persist::Settings::tabs_as_spaces},
        {"Reopen my tabs when I start the app, including unsaved text",
         &persist::Settings::restore_session},
        {"Check for updates automatically (once a day)", &persist::Settings::check_updates}};
    for (const auto& box : boxes) {
        // The old value is remembered instead of expecting a fixed one, so the test does not
        // depend on the defaults.
        const bool before = live.*box.field;
        use(*app, box.label);
        EXPECT_NE(live.*box.field, before) << box.label;
        // Loads the file afresh after each box, so a save put off until the page closes would fail
        // here.
        EXPECT_EQ(persist::load_settings(data_folder(), "").settings.*box.field, live.*box.field)
            << box.label;
    }
    use(*app, "Dark");
    EXPECT_EQ(live.theme, persist::Theme::Dark);
    // Looks at the raw file because loading would not show how the theme is stored: by its name,
    // not as a number.
    EXPECT_NE(settings_file().find("\"theme\": \"Dark\""), std::string::npos);
    use(*app, "Light");
    EXPECT_EQ(live.theme, persist::Theme::Light);
}

TEST_F(SettingsPage, AZoomOffTheSlidersStepsStaysUntilTheSliderMoves) {
    auto app = open_page();
    // A slider that wrote its rounded position back in every frame would change 67 without being
    // touched; the two frames give it the chance to do so.
    app->settings().live.zoom = 67;
    frame(*app);
    frame(*app);
    EXPECT_EQ(app->settings().live.zoom, 67u);
}

TEST_F(SettingsPage, TheLineEndingDropDownOffersTheSystemDefaultAndTheThreeEndings) {
    auto app = open_page();
    // The part after ## is not shown on the page but counts for the id, which lets the drop-down
    // be found without a visible label of its own.
    use(*app, "##neweol");
    frame(*app); // the list shows from its second frame
    // The list is a popup with a window of its own, the last one on the stack. That window is
    // known once the popup has been drawn; until then the pointer is null.
    const ImGuiWindow* list = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
    ASSERT_NE(list, nullptr);
    // The entry's id is seeded with the list's window, so control(), which seeds with the page,
    // would give a different id.
    ImGui::ActivateItem(ImHashStr("Unix (LF)", 0, list->ID));
    frame(*app);
    EXPECT_EQ(app->settings().live.new_file_eol, encoding::Eol::Lf);
    // Goes one step past the setting: a document made afterwards must really start with the chosen
    // ending.
    app->new_document();
    EXPECT_EQ(app->tabs().current_tab().document.eol, encoding::Eol::Lf);
}

TEST_F(SettingsPage, InstallRunsOneJobAtATimeAndItsTextBecomesTheNotice) {
    // Cleared before the page opens, as the button is called "Install" only while nothing is
    // installed.
    status_ = {};
    auto app = open_page();
    use(*app, "Install");
    ASSERT_TRUE(app->integration_job_running());
    // The app counts the job as running from the press on, but the worker needs a moment to reach
    // run(). Without this wait the count below could still be 0.
    for (int i = 0; i < 100 && job_->count() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The button is disabled while the job is held, so this second press must not add another
    // start.
    use(*app, "Install");
    EXPECT_EQ(job_->count(), 1u) << "one job at a time";
    // No input arrives while the job works, so the delayed repaint is what brings the next frame.
    EXPECT_NE(std::ranges::find(window_.repaint_delays, std::chrono::milliseconds(200)),
              window_.repaint_delays.end());
    // Remembered before the release, so the check at the end counts just the reads that the
    // finished job causes.
    const int reads = status_reads_;
    job_->release();
    wait_for_workers(*app);
    // Read without the mutex, because the worker has left run() once the app no longer counts the
    // job as running.
    EXPECT_EQ(job_->started, std::vector<Job>{Job::Install});
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "Installed.");
    EXPECT_EQ(status_reads_, reads + 1) << "the status is read again after the job";
}

TEST_F(SettingsPage, AFailedJobIsToldInAMessage) {
    // The answer is set and the job released before the app exists, so the worker finds both in
    // place when it gets to run().
    job_->result = std::unexpected(std::string("Copying failed: disk full"));
    job_->release();
    auto app = open_page();
    // Starts the job directly, without the page's button and its question, so the one dialog
    // expected afterwards is the failure message.
    app->start_integration_job(Job::RemoveNotepadApp);
    wait_for_workers(*app);
    ASSERT_FALSE(app->dialogs().empty());
    // The dialog on top can be of several kinds; the pointer is null if it is not a message.
    const auto* message = std::get_if<MessageDialog>(&app->dialogs().top());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title, "That didn't work");
    // The job's own error text must arrive unchanged; the title is the same whatever went wrong.
    EXPECT_EQ(message->body, "Copying failed: disk full");
}

TEST_F(SettingsPage, ConfirmingStartsTheJobAndEscapeCancelsIt) {
    job_->release();
    auto app = open_page();
    app->push_dialog(ConfirmDialog{.title = "Replace notepad.exe?",
                                   .text = "Sure?",
                                   .confirm_label = "Replace",
                                   .job = Job::RedirectOn});
    // The dialog has to be drawn once before it can receive the key.
    frame(*app);
    frame_with_imgui_key(*app, ImGuiKey_Escape);
    EXPECT_TRUE(app->dialogs().empty());
    EXPECT_FALSE(app->integration_job_running());

    // Asks for a different job than the cancelled dialog did. The list at the end holding
    // RedirectOff alone then proves that RedirectOn was not started, not even late.
    app->push_dialog(ConfirmDialog{.title = "Give notepad.exe back to Windows?",
                                   .text = "Sure?",
                                   .confirm_label = "Undo the replacement",
                                   .job = Job::RedirectOff});
    frame(*app);
    app->answer_dialog(DialogAnswer::Confirm);
    wait_for_workers(*app);
    EXPECT_EQ(job_->started, std::vector<Job>{Job::RedirectOff});
}

TEST_F(SettingsPage, UninstallAsksFirstAndThenRunsTheUninstallJob) {
    if (integration::windows_steps_available) {
        GTEST_SKIP() << "Windows uninstalls from its own settings page";
    }
    job_->result = std::string("Uninstalled.");
    job_->release();
    // The row's button is enabled only when something is installed, so the press below needs this
    // flag.
    status_ = {.installed = true};
    auto app = open_page();
    use(*app, "Uninstall");
    ASSERT_FALSE(app->dialogs().empty());
    const auto* question = std::get_if<ConfirmDialog>(&app->dialogs().top());
    ASSERT_NE(question, nullptr);
    // The question carries the job with it, and confirming starts that one.
    EXPECT_EQ(question->job, Job::Uninstall);
    EXPECT_FALSE(app->integration_job_running()) << "nothing is removed before the answer";
    app->answer_dialog(DialogAnswer::Confirm);
    wait_for_workers(*app);
    EXPECT_EQ(job_->started, std::vector<Job>{Job::Uninstall});
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "Uninstalled.");
}

TEST_F(SettingsPage, StepTwoChangesTheDefaultApps) {
    auto app = open_page();
    // The label depends on the system, but both lead to the same call of the environment.
    use(*app, integration::windows_steps_available ? "Open default apps" : "Make it the default");
    EXPECT_EQ(default_apps_opened_, 1);
}

TEST_F(SettingsPage, LinksOpenTheirAddresses) {
    auto app = open_page();
    use(*app, "Website");
    use(*app, "Source code on GitHub");
    use(*app, "Report a problem");
    use(*app, "Support me on Patreon");
    // An ASSERT, as the entries are indexed below. They are in the order of the presses, so 1 is
    // the source code and 2 the problem report.
    ASSERT_EQ(urls_.size(), 4u);
    EXPECT_EQ(urls_[2], urls_[1] + "/issues");
    for (const std::string& url : urls_) {
        EXPECT_TRUE(url.starts_with("https://")) << url;
    }
}

TEST_F(SettingsPage, TheIconIsUploadedOnceFromTheAppIconPixels) {
    auto app = open_page();
    // One more frame after those that opened the page: an icon uploaded again in each frame would
    // be counted more than once.
    frame(*app);
    // Other textures may be held too, so the icon is recognised by its width and by being in full
    // colour.
    const auto icons = std::ranges::count_if(window_.textures, [](const auto& held) {
        return held.texture.width == integration::app_icon_size &&
               held.texture.format == TextureFormat::Rgba;
    });
    EXPECT_EQ(icons, 1);
    const auto& held = *std::ranges::find_if(window_.textures, [](const auto& held) {
        return held.texture.width == integration::app_icon_size;
    });
    // Draws the icon again and compares all the pixels, which requires draw_app_icon() to give the
    // same result on each call.
    EXPECT_EQ(held.pixels, integration::draw_app_icon());
}

TEST_F(SettingsPage, BackToEditorClosesThePage) {
    auto app = open_page();
    use(*app, "Back to editor");
    EXPECT_FALSE(app->settings_page_shown());
}

} // namespace
} // namespace tovrin::app
