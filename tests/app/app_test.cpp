/*
 * Drives a whole App through frames and checks what reaches the outside: window titles, notices,
 * files on disk, styles and close requests. Most tests follow one pattern: write files, make an
 * App, change something or feed in events, run a frame, then look at the App and the fake window.
 * Results are often checked only after a further frame, because the App acts on changed state
 * while it updates. The loading tests come in two kinds: some run a real worker and wait for its
 * wake, others hold the sending end themselves and choose what arrives. The last group follows a
 * close request through its questions.
 */
#include "app/files/loading.h"
#include "app/look/theme.h"
#include "app/window/hand_off_list.h"
#include "app_fixture.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

#include <algorithm>
#include <thread>

namespace tovrin::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

// Two frames with the same title send it once. Opening the file and then editing it send one more
// each, which makes the three titles counted at the end.
TEST_F(AppTest, TitleFollowsTheCurrentTabAndIsSentOnlyWhenItChanges) {
    auto app = make_app();
    frame(*app);
    frame(*app);
    EXPECT_EQ(window_.titles, std::vector<std::string>{"Untitled - Tovrin Notepad"});

    app->open_path(write_file("a.txt", "hello"));
    frame(*app);
    EXPECT_EQ(window_.titles.back(), "a.txt - Tovrin Notepad");

    doc::Document& doc = app->tabs().current_tab().document;
    doc.replace(text::CharIndex(), text::CharIndex(), "x", doc::EditKind::Typing);
    frame(*app);
    EXPECT_EQ(window_.titles.back(), "*a.txt - Tovrin Notepad");
    EXPECT_EQ(window_.titles.size(), 3u);
}

// A save writes one kind of line break, so a file with several kinds is told which one.
TEST_F(AppTest, OpeningAFileWithMixedLineBreaksSaysWhatASaveWrites) {
    // In each mixed case the kind named is both the first in the file and the most frequent: the
    // first has two CRLF and one LF. The UTF-16 text needs the s suffix, since a plain literal
    // would end at its first zero byte, and it is split after the byte order mark because the
    // letter a would otherwise be read as part of the hexadecimal escape.
    const struct {
        std::string bytes;
        std::optional<std::string> notice;
    } cases[] = {
        {"a\r\nb\nc\r\n", "This file mixes line endings; saving writes Windows (CRLF)."},
        {"a\nb\rc\n", "This file mixes line endings; saving writes Unix (LF)."},
        // UTF-16 with an unpaired surrogate.
        {"\xFF\xFE"
         "a\0\0\xD8\r\0b\0\r\0c\0\r\0\n\0"s,
         std::string(invalid_bytes_notice) +
             " This file mixes line endings; saving writes Macintosh (CR)."},
        {"a\rb\r", std::nullopt},
    };
    for (const auto& c : cases) {
        auto app = make_app();
        app->open_path(write_file("breaks.txt", c.bytes));
        EXPECT_EQ(app->notice() ? std::optional(app->notice()->text) : std::nullopt, c.notice)
            << c.bytes;
    }
}

// Three paths give three tabs with no untitled one left over, and the last one opened is current.
// The missing file gets an empty tab of its own, and its notice is still there after b.txt has
// opened.
TEST_F(AppTest, OpensCommandLineFilesInOrderAndMissingOnesAsNewFiles) {
    const fs::path a = write_file("a.txt", "one");
    const fs::path b = write_file("b.txt", "two");
    auto app = make_app({.files = {a, folder_ / "new.txt", b}});
    ASSERT_EQ(app->tabs().size(), 3u);
    EXPECT_EQ(app->tabs().current_index(), 2u);
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "one");
    EXPECT_EQ(app->tabs()[1].document.text().char_count(), text::CharIndex());
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "New file: " + platform::path_to_text(folder_ / "new.txt"));

    app->open_path(a);
    EXPECT_EQ(app->tabs().size(), 3u) << "an open file is switched to, not opened twice";

    EXPECT_EQ(app->tabs().current_index(), 0u);
    // The working folder belongs to the whole process, so it is put back straight after the call.
    // The tab's path is checked after that, which shows it was made absolute when the file was
    // opened and does not depend on the folder of the moment.
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    app->open_path("relative-new.txt");
    fs::current_path(previous);
    EXPECT_EQ(app->tabs().current_tab().document.path, folder_ / "relative-new.txt")
        << "a new file is bound to an absolute path";
}

TEST_F(AppTest, OpenedFilesEnterTheRecentListButNewPathsAndFoldersDoNot) {
    const fs::path a = write_file("a.txt", "one");
    const fs::path b = write_file("b.txt", "two");
    fs::create_directories(folder_ / "folder");
    auto app = make_app({.files = {a, b, folder_ / "new.txt", folder_ / "folder"}});
    // The list holds canonical paths, so the expected ones are converted too. Dereferencing is
    // fine here because both files exist.
    const auto canonical = [](const fs::path& path) { return *platform::canonical_path(path); };
    // Newest first: a.txt and then b.txt were opened, so b.txt leads. The missing file and the
    // folder came later and left no entry.
    EXPECT_EQ(app->settings().live.recent, (std::vector{canonical(b), canonical(a)}));
    // With its tab closed, a.txt is really opened again instead of being switched to.
    app->close_tab(0);
    app->open_path(a);
    EXPECT_EQ(app->settings().live.recent, (std::vector{canonical(a), canonical(b)}))
        << "opened again, a file moves to the front once";
    // The list is read back from disk after a single frame, so a write put off to a later frame or
    // to the exit would fail here.
    frame(*app);
    EXPECT_EQ(persist::load_settings(data_folder(), "").settings.recent,
              app->settings().live.recent)
        << "the list is written in the frame that changed it";
}

#ifndef _WIN32
// Only Windows ignores letter case in file names; here a.txt and A.txt are two files.
TEST_F(AppTest, NamesThatDifferInCaseAreTwoFilesOffWindows) {
    auto app = make_app({.files = {write_file("a.txt", "lower")}});
    app->open_path(write_file("A.txt", "upper"));
    ASSERT_EQ(app->tabs().tabs().size(), 2u);
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "upper");
}
#endif

TEST_F(AppTest, ChangedSettingsAreWrittenInTheSameFrameAndOnlyThen) {
    auto app = make_app();
    frame(*app);
    EXPECT_FALSE(fs::exists(settings_path())) << "loading the defaults writes nothing";

    app->settings().live.word_wrap = false;
    frame(*app);
    auto text = platform::read_file(settings_path());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"word_wrap\": false"), std::string::npos);

    // Deleting the file makes a write visible: if the next frame saved again, the file would be
    // back.
    fs::remove(settings_path());
    frame(*app);
    EXPECT_FALSE(fs::exists(settings_path())) << "an unchanged record is not written again";

    app->on_exit();
    EXPECT_TRUE(fs::exists(settings_path())) << "the exit hook always writes";
}

TEST_F(AppTest, ARejectedSettingsFileIsKeptAsideAndToldOnce) {
    // The comma before the closing brace is what makes this invalid JSON. The theme is set to Dark
    // so that finding System later proves no value was taken from the rejected file.
    const std::string typo = R"({"theme": "Dark", "zoom": 125,})";
    write_file("data/settings.json", typo);
    auto app = make_app();
    frame(*app);
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "The settings file has a mistake, so the defaults are in use; "
                                   "it was kept as settings.json.invalid.");
    EXPECT_EQ(app->settings().live.theme, persist::Theme::System);
    app->on_exit();

    EXPECT_EQ(platform::read_file(persist::rejected_settings_file_path(data_folder())), typo);
    // Falling back to typo makes a missing file fail as well, since the two sides would then be
    // equal.
    EXPECT_NE(platform::read_file(settings_path()).value_or(typo), typo);
    app.reset(); // a second window alongside would be told the session is kept elsewhere
    EXPECT_FALSE(make_app()->notice()) << "the file written at exit is read without a word";
}

TEST_F(AppTest, ThemeChangesRestyleTheSameFrameWithoutAccumulating) {
    const auto panel_fill = [] { return ImGui::GetStyle().Colors[ImGuiCol_WindowBg]; };
    // Compares red, green and blue of the window background and leaves alpha out.
    const auto shows = [&](const Visuals& visuals) {
        const ImVec4 expected = to_imgui(visuals.panel_fill);
        return panel_fill().x == expected.x && panel_fill().y == expected.y &&
               panel_fill().z == expected.z;
    };
    auto app = make_app();
    app->settings().live.theme = persist::Theme::Light;
    frame(*app);
    EXPECT_TRUE(shows(light_visuals()));
    // Taken as the reference after one theme has been applied. If a restyle scaled or added to the
    // live style instead of starting afresh, the value after later changes would drift away from
    // it.
    const float spacing = ImGui::GetStyle().ItemSpacing.x;

    app->settings().live.theme = persist::Theme::Dark;
    frame(*app);
    EXPECT_TRUE(shows(dark_visuals()));

    // A value no theme change should let through: the next restyle has to bring back the spacing
    // recorded above.
    ImGui::GetStyle().ItemSpacing.x = 99; // something else touched the live style
    app->settings().live.theme = persist::Theme::Light;
    frame(*app);
    EXPECT_TRUE(shows(light_visuals()));
    EXPECT_EQ(ImGui::GetStyle().ItemSpacing.x, spacing);

    // With the System theme the choice follows the flag that frame copies into the input, so the
    // setting stays the same while the colours change twice.
    system_dark_ = true;
    app->settings().live.theme = persist::Theme::System;
    frame(*app);
    EXPECT_TRUE(shows(dark_visuals()));
    system_dark_ = false; // the desktop switched while the program runs
    frame(*app);
    EXPECT_TRUE(shows(light_visuals()));
}

// The limit is exclusive: at 3500 ms the notice is still up, and at 3501 ms it is gone. Time
// passes only when the test moves clock_, so both sides of the limit can be hit exactly.
TEST_F(AppTest, UpdatedNoticeDisappearsAfterThreeAndAHalfSecondsWithoutInput) {
    auto app = make_app({.files = {}, .updated = true});
    frame(*app);
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "Updated to version 1.0.0");
    ASSERT_FALSE(window_.repaint_delays.empty());
    // Without input nothing else would bring a frame, so the App asks for one 100 ms past the
    // limit, late enough for that frame to find the notice expired.
    EXPECT_EQ(window_.repaint_delays.back(), 3600ms);

    clock_ += 3500ms;
    frame(*app);
    EXPECT_TRUE(app->notice()) << "still shown at exactly 3.5 s";
    clock_ += 1ms;
    frame(*app);
    EXPECT_FALSE(app->notice());
}

// The focus entry travels in the same list as the paths. It must raise the window once and must
// not be opened as a file, so the only tab afterwards is c.txt.
TEST_F(AppTest, HandOffFocusEntryRaisesTheWindowAndPathsOpen) {
    auto app = make_app();
    app->hand_off_list()->append(std::string(focus_request_entry));
    app->hand_off_list()->append(write_file("c.txt", "c"));
    frame(*app);
    EXPECT_EQ(window_.unminimizes, 1);
    EXPECT_EQ(window_.focuses, 1);
    EXPECT_EQ(window_.titles.back(), "c.txt - Tovrin Notepad");
    EXPECT_EQ(app->tabs().size(), 1u) << "the empty untitled tab was replaced";
}

TEST_F(AppTest, DroppedFilesOpenInDropOrder) {
    auto app = make_app();
    input::InputFrame input;
    // The empty path stands for a drop that carries no file. It is skipped without stopping the
    // ones after it: four events give three tabs, with 3.txt last and current.
    for (const fs::path& file : {write_file("1.txt", "1"), write_file("2.txt", "2"), fs::path(),
                                 write_file("3.txt", "3")}) {
        input.events.push_back({input::FileDrop{file}});
    }
    frame(*app, input);
    ASSERT_EQ(app->tabs().size(), 3u);
    EXPECT_EQ(app->tabs().current_index(), 2u);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "3.txt");
}

TEST_F(AppTest, RegainingFocusReloadsCleanTabsAndFlagsDirtyOnes) {
    const fs::path clean = write_file("clean.txt", "old");
    const fs::path dirty = write_file("dirty.txt", "old");
    auto app = make_app({.files = {clean, dirty}});
    // Typing in the second tab makes it dirty, so a reload would lose text. It must keep "mine
    // old" and only be flagged, while the clean tab takes the new content.
    app->tabs()[1].document.replace(text::CharIndex(), text::CharIndex(), "mine ",
                                    doc::EditKind::Typing);

    // The App has to see a frame without focus first, because it is the change back to focus that
    // starts the check of the files.
    input::InputFrame away;
    away.focused = false;
    frame(*app, away);
    write_file("clean.txt", "new text");
    write_file("dirty.txt", "new text");
    // Two writes in quick succession can get the same time stamp on a file system with coarse
    // times. Moving the time forward makes the change certain to show.
    for (const fs::path& path : {clean, dirty}) {
        fs::last_write_time(path, fs::last_write_time(path) + 10s);
    }
    input::InputFrame back;
    back.focused = true;
    frame(*app, back);

    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "new text");
    EXPECT_FALSE(app->tabs()[0].changed_on_disk);
    EXPECT_EQ(app->tabs()[1].document.text().to_string(), "mine old");
    EXPECT_TRUE(app->tabs()[1].changed_on_disk);

    write_file("clean.txt", "newer");
    // Writing the file set its time back to the present, so adding 10 s again could land on the
    // stamp already seen; 20 s goes past it.
    fs::last_write_time(clean, fs::last_write_time(clean) + 20s);
    // The focused flag is true in this frame as it was in the one before, so only the two events
    // tell that focus was away.
    input::InputFrame away_and_back = back;
    away_and_back.events = {{input::FocusChange{false}}, {input::FocusChange{true}}};
    frame(*app, away_and_back);
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "newer")
        << "a focus lost and regained between two frames counts too";
}

// --- Big files --------------------------------------------------------------------------------

// A worker's result arrives without frames: it wakes the window from its own thread, and the
// frame that wake brings takes the result.
bool wait_for_wake(const testing::FakeWindow& window) {
    // Waits up to about ten seconds, 1000 rounds of 10 ms, and returns false when no wake came, so
    // that a stuck worker fails the test instead of hanging it.
    for (int i = 0; i < 1000 && *window.wakes == 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    return *window.wakes > 0;
}

TEST_F(AppTest, FilesFromFourMebibytesLoadOnAWorkerThatWakesTheWindow) {
    struct Case {
        std::uintmax_t size;
        bool on_worker;
    };
    // One byte on either side of the limit: big_file_size - 1 is loaded by the time make_app
    // returns, and big_file_size itself already goes to a worker.
    for (const Case c : {Case{big_file_size - 1, false}, Case{big_file_size, true}}) {
        SCOPED_TRACE(c.size);
        // A fresh window for each case, so that the wake count starts at zero. The App of the
        // previous round is gone by then.
        window_ = {};
        auto app = make_app({.files = {write_file("sized.txt", std::string(c.size, 'a'))}});
        EXPECT_EQ(app->tabs().current_tab().loader.has_value(), c.on_worker);
        if (c.on_worker) {
            ASSERT_TRUE(wait_for_wake(window_));
            // The wake only says that a result is ready. The tab keeps its loader until a frame
            // takes the result.
            frame(*app);
        }
        EXPECT_FALSE(app->tabs().current_tab().loader);
        EXPECT_EQ(app->tabs().current_tab().document.text().char_count(), text::CharIndex(c.size));
        EXPECT_EQ(*window_.wakes, c.on_worker ? 1 : 0);
    }
}

TEST_F(AppTest, TheWorkerCountsTheBytesItReadsUpToTheFileSize) {
    const std::uintmax_t size = big_file_size + 12345;
    const fs::path path = write_file("counted.txt", std::string(size, 'a'));
    // Atomic because the callback sets it on the worker's thread. It is declared before the
    // loader, so it outlives the loader whose callback refers to it.
    std::atomic<bool> woken = false;
    std::optional<doc::Loader> loader = start_loading(path, size, [&] { woken = true; });
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->file_size, size);
    for (int i = 0; i < 1000 && !woken; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(woken);
    // By the time of the wake the count has reached the full size and the result has been sent, so
    // it can be received at once without waiting.
    EXPECT_EQ(loader->bytes_read->load(), size);
    EXPECT_EQ(read_fraction(*loader), 1.0f);
    EXPECT_TRUE(loader->result.try_receive());
}

// The window may be gone by the time a worker whose tab was closed finishes.
TEST_F(AppTest, AWorkerWhoseTabClosedDoesNotWakeTheWindow) {
    const fs::path path = write_file("closed.txt", std::string(big_file_size, 'a'));
    // The worker may finish and wake the window before the tab closes; once the receiver is
    // gone (its drop waits for a wake in progress), no wake may come.
    struct Wakes {
        std::atomic<bool> receiver_gone = false;
        std::atomic<int> after_close = 0;
    };
    auto wakes = std::make_shared<Wakes>();
    std::optional<doc::Loader> loader = start_loading(path, big_file_size, [wakes] {
        if (wakes->receiver_gone) {
            ++wakes->after_close;
        }
    });
    ASSERT_TRUE(loader);
    // The order matters: the flag is raised only after the drop has returned. Raised earlier, it
    // would count a wake that was allowed to finish during the drop.
    loader.reset();
    wakes->receiver_gone = true;
    // The worker holds the only other copy of the count: it has ended once that copy is gone.
    for (int i = 0; i < 1000 && wakes.use_count() > 1; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    // Checked before the count, because a worker that is still running could yet wake the window
    // and a zero would prove nothing.
    ASSERT_EQ(wakes.use_count(), 1);
    EXPECT_EQ(wakes->after_close, 0);
}

// Plays the worker's part by hand. The test holds the sending end and decides whether a document,
// an error or nothing at all arrives, and in which frame, with no thread and no big file involved.
class WorkerLoad : public AppTest {
protected:
    // A loading tab bound to big.txt whose worker is `sender`.
    platform::OneshotSender<doc::LoadResult> add_loading_tab(App& app) {
        auto [sender, receiver] = platform::make_oneshot<doc::LoadResult>();
        // Empty but already bound to the path, as a tab is while its file loads. Saving it in this
        // state would overwrite the file with nothing.
        doc::Document placeholder(0);
        placeholder.path = folder_ / "big.txt";
        app.add_tab(std::move(placeholder),
                    doc::Loader{.result = platform::Worker<doc::LoadResult>(std::move(receiver))});
        // A structured binding is not moved by a plain return, so the move has to be written out.
        return std::move(sender);
    }

    bool a_tab_is_bound_to_the_file(const App& app) const {
        return std::ranges::any_of(app.tabs().tabs(), [&](const doc::Tab& tab) {
            return tab.document.path == folder_ / "big.txt";
        });
    }
};

TEST_F(WorkerLoad, AWaitingTabAsksForARepaintUntilItsDocumentArrives) {
    auto app = make_app();
    platform::OneshotSender<doc::LoadResult> worker = add_loading_tab(*app);
    frame(*app);
    // Searched for among all the delays, since a frame may ask for others besides the 100 ms of a
    // waiting tab.
    EXPECT_NE(std::ranges::find(window_.repaint_delays, 100ms), window_.repaint_delays.end());

    doc::Document loaded(0, "loaded");
    loaded.path = folder_ / "big.txt";
    worker.send(std::move(loaded));
    // The delays pile up from frame to frame, so the 100 ms request found above has to go before
    // its absence can be checked.
    window_.repaint_delays.clear();
    frame(*app);
    EXPECT_FALSE(app->tabs().current_tab().loader);
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "loaded");
    EXPECT_EQ(std::ranges::find(window_.repaint_delays, 100ms), window_.repaint_delays.end());
}

// A failed load removes the placeholder, so no tab is left that binds empty text to big.txt. The
// other tab stays and becomes current, and the error text ends up in the notice.
TEST_F(WorkerLoad, ClosesThePlaceholderSoThatNoSaveCanEmptyTheFile) {
    auto app = make_app({.files = {write_file("other.txt", "other")}});
    platform::OneshotSender<doc::LoadResult> worker = add_loading_tab(*app);
    frame(*app);
    worker.send(std::unexpected(std::string("Input/output error")));
    frame(*app);

    EXPECT_FALSE(a_tab_is_bound_to_the_file(*app));
    ASSERT_EQ(app->tabs().size(), 1u);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "other.txt");
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "Couldn't open the file: Input/output error");
}

// The sender is destroyed at the end of the inner block with nothing sent, and the next frame
// treats that as a failed load. Closing the only tab would leave none, so an untitled one takes
// its place.
TEST_F(WorkerLoad, AWorkerGoneWithoutAResultFailsTheLoadAndALastTabMakesWayForAFreshOne) {
    auto app = make_app();
    { platform::OneshotSender<doc::LoadResult> worker = add_loading_tab(*app); }
    frame(*app);

    EXPECT_FALSE(a_tab_is_bound_to_the_file(*app));
    ASSERT_EQ(app->tabs().size(), 1u);
    EXPECT_FALSE(app->tabs().current_tab().loader);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "Untitled");
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text,
              "Couldn't open the file: the reading stopped before it was finished");
}

// --- Closing the window -----------------------------------------------------------------------

TEST_F(AppTest, CloseSequenceAsksAboutEachTabInTurnAndCancelKeepsTheWindow) {
    auto app = make_app();
    // Without session restore the exit would lose the unsaved texts, which is why closing has to
    // ask.
    app->settings().live.restore_session = false;
    add_edited_file(*app, "first.txt");
    app->new_document(); // an empty untitled tab is never asked about
    add_edited_file(*app, "second.txt");
    frame(*app, close_request());

    ASSERT_EQ(app->dialogs().entries().size(), 1u);
    // Points into the dialog on top, so it must not be used once that dialog has been answered.
    const auto* unsaved = std::get_if<UnsavedDialog>(&app->dialogs().top());
    ASSERT_NE(unsaved, nullptr);
    EXPECT_TRUE(unsaved->closing_window);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "first.txt");

    // The answer moves the sequence straight on, without a frame in between: second.txt becomes
    // current and its own question is the only one open.
    app->answer_dialog(DialogAnswer::DontSave);
    EXPECT_EQ(app->tabs().size(), 2u);
    ASSERT_EQ(app->dialogs().entries().size(), 1u);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "second.txt");

    // Cancel ends the whole sequence, not just this question. The extra frame after it would send
    // the close if one were still pending.
    frame_with_imgui_key(*app, ImGuiKey_Escape); // Escape is Cancel
    EXPECT_TRUE(app->dialogs().empty());
    frame(*app);
    EXPECT_EQ(window_.closes, 0);
    EXPECT_FALSE(window_.ended);
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "unsaved saved");

    // A new request starts the sequence again. Only second.txt still has unsaved text, so a single
    // answer completes it.
    frame(*app, close_request());
    EXPECT_FALSE(window_.ended) << "a refused request holds to the end of its frame";
    app->answer_dialog(DialogAnswer::DontSave);
    frame(*app);
    EXPECT_EQ(window_.closes, 1) << "the App sends the close itself";
    EXPECT_FALSE(window_.ended);
    // The requests refused earlier are already in this count, so it is compared with its value
    // here and not with zero.
    const int cancelled = window_.cancelled_closes;
    frame(*app);
    EXPECT_EQ(window_.cancelled_closes, cancelled) << "and lets the request it sent pass";
    EXPECT_TRUE(window_.ended);
}

// The system's end of the session asks between frames, and never drops what the session cannot
// keep: the answer is yes only where the exit hook alone keeps every text.
TEST_F(AppTest, TheEndOfTheSystemsSessionIsAgreedToOnlyWhereNothingWouldBeLost) {
    // The same edited tab is asked about twice and only the setting differs, so the setting alone
    // turns the answer from yes to no. Asking must open no dialog in either case.
    auto app = make_app();
    add_edited_file(*app, "edited.txt");
    app->settings().live.restore_session = true;
    EXPECT_TRUE(app->exit_keeps_every_text());
    EXPECT_TRUE(app->dialogs().empty());

    app->settings().live.restore_session = false;
    EXPECT_FALSE(app->exit_keeps_every_text());
    EXPECT_TRUE(app->dialogs().empty()) << "the close request that follows does the asking";
}

} // namespace
} // namespace tovrin::app
