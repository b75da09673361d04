// The session through the App: written on the way out and when due, read back at start-up.

#include "app/session/session_saver.h"
#include "app_fixture.h"
#include "editor/editor_state.h"
#include "persist/session_file.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

#include <thread>

namespace tovrin::app {
namespace {

namespace fs = std::filesystem;

// Adds hand-made session files and a wait for the background write. What on_exit() writes can be
// read as soon as it returns, whereas a write started by a frame needs until_written() first.
class SessionTest : public AppTest {
protected:
    fs::path session_dir() const { return persist::session_folder(data_folder()); }

    // Has to run before make_app(), since the session is read at start-up. The folder is created
    // first because a stream does not create one, and the temporary stream closes at the end of
    // the statement, so the file is complete on return.
    void put_session(const std::string& json) const {
        fs::create_directories(session_dir());
        std::ofstream(session_dir() / "session.json", std::ios::binary) << json;
    }

    // Inserts at head without going through the editor, so the App has to notice the change in the
    // document itself.
    static void type(App& app, std::string_view text) {
        doc::Document& doc = app.tabs().current_tab().document;
        doc.replace(doc.head, doc.head, text, doc::EditKind::Typing);
    }

    // The extension check leaves out session.json. Directory order is unspecified, so the names
    // are sorted to make comparisons stable; they sort as text, which puts "tab-10.txt" before
    // "tab-2.txt".
    std::vector<std::string> text_files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(session_dir())) {
            if (entry.path().extension() == ".txt") {
                names.push_back(entry.path().filename().string());
            }
        }
        std::ranges::sort(names);
        return names;
    }

    // Frames until the worker that writes the session has reported.
    void until_written(App& app) {
        // The worker's result is taken in by a frame, so sleeping alone would not end the loop.
        while (app.session().writing()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(app);
        }
    }
};

TEST_F(SessionTest, AnExitWritesEveryTabAndTheNextStartBringsThemBack) {
    {
        // The inner scope destroys this App before the next one starts, as the session belongs to
        // one App at a time.
        auto app = make_app();
        type(*app, "first line\nsecond");
        app->tabs().current_tab().document.anchor = text::CharIndex(2);
        add_edited_file(*app, "edited.txt");
        app->tabs().current_tab().document.eol = encoding::Eol::Lf;
        app->open_path(write_file("clean.txt", "as on disk"));
        app->tabs().set_current(1);
        app->on_exit();
    }
    auto app = make_app();
    const auto& tabs = app->tabs();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs.current_index(), 1u);
    EXPECT_TRUE(app->editor().focus_requested()) << "typing goes to the restored tab";

    const doc::Document& untitled = tabs[0].document;
    EXPECT_EQ(untitled.text().to_string(), "first line\nsecond");
    EXPECT_EQ(untitled.title(), "first line");
    EXPECT_TRUE(untitled.is_dirty());
    EXPECT_FALSE(untitled.path);
    EXPECT_EQ(untitled.anchor, text::CharIndex(2));
    // The caret was left at the end of the typed text: 10 characters, a line break and 6 more make
    // 17.
    EXPECT_EQ(untitled.head, text::CharIndex(17));

    const doc::Document& edited = tabs[1].document;
    EXPECT_EQ(edited.text().to_string(), "unsaved saved");
    EXPECT_TRUE(edited.is_dirty());
    EXPECT_EQ(edited.path, fs::canonical(folder_ / "edited.txt"));
    EXPECT_TRUE(edited.file_time);
    EXPECT_EQ(edited.eol, encoding::Eol::Lf);

    const doc::Document& clean = tabs[2].document;
    EXPECT_EQ(clean.text().to_string(), "as on disk");
    EXPECT_FALSE(clean.is_dirty());
    EXPECT_EQ(text_files(), (std::vector<std::string>{"tab-1.txt", "tab-2.txt"}))
        << "only the modified tabs have unsaved text";
}

TEST_F(SessionTest, TheNextWriteDeletesTheTextsOfTabsClosedOrSaved) {
    auto app = make_app();
    add_edited_file(*app, "saved.txt");
    add_edited_file(*app, "closed.txt");
    add_edited_file(*app, "kept.txt");
    app->on_exit();
    ASSERT_EQ(text_files().size(), 3u);

    // Saving tab 0 and closing tab 1 leaves kept.txt, now at index 1, as the one modified tab. Its
    // text must be the only one left after the next write.
    ASSERT_EQ(app->save_document(0, false), SaveOutcome::Saved);
    app->close_tab(1);
    app->on_exit();
    EXPECT_EQ(text_files(), std::vector{persist::unsaved_text_name(app->tabs()[1].tab_id)});
}

TEST_F(SessionTest, WithRestoreOffOnlyFileTabsAreRecordedAndNoTextIsKept) {
    auto app = make_app();
    add_edited_file(*app, "kept.txt");
    app->on_exit();
    ASSERT_EQ(text_files().size(), 1u);

    // The setting changes after a text has been written, so this exit must delete that text as
    // well as write no new one. The file tab stays in the session by its path alone; the untitled
    // tab has no path and is left out.
    app->settings().live.restore_session = false;
    app->new_document();
    type(*app, "untitled");
    app->on_exit();
    EXPECT_TRUE(text_files().empty());
    const persist::SessionReading reading = persist::read_session(session_dir());
    ASSERT_EQ(reading.state, persist::SessionFileState::Accepted);
    ASSERT_EQ(reading.session.tabs.size(), 1u);
    EXPECT_TRUE(reading.session.tabs[0].path);
    EXPECT_FALSE(reading.session.tabs[0].unsaved);
}

// The session on disk is read even when its tabs are not restored, so the next write still
// knows which texts are its to delete.
TEST_F(SessionTest, WithRestoreOffAtStartTheOldSessionsTextsGoAtTheNextWrite) {
    put_session(R"({"active": 0, "tabs": [{"untitled_no": 1, "unsaved": "tab-1.txt",
                    "anchor": 0, "head": 0, "top_line": 0}]})");
    std::ofstream(session_dir() / "tab-1.txt") << "text";
    // The settings file must be there before make_app(), so that restoring is already off when the
    // session is read.
    std::ofstream(settings_path()) << R"({"restore_session": false})";
    auto app = make_app();
    ASSERT_FALSE(app->settings().live.restore_session);
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "");
    app->on_exit();
    EXPECT_TRUE(text_files().empty());
}

// Only the tabs written count: [A, an empty untitled tab, B, C] with B current comes back on B.
TEST_F(SessionTest, TheActiveIndexCountsTheTabsWritten) {
    {
        auto app = make_app();
        app->open_path(write_file("a.txt", "A"));
        app->new_document();
        app->open_path(write_file("b.txt", "B"));
        app->open_path(write_file("c.txt", "C"));
        // B is at index 2 among the four open tabs but at 1 among the three written. Storing 2
        // would bring the session back on C.
        app->tabs().set_current(2);
        app->on_exit();
        EXPECT_EQ(persist::read_session(session_dir()).session.active, 1u);
    }
    auto app = make_app();
    ASSERT_EQ(app->tabs().size(), 3u);
    EXPECT_EQ(app->tabs().current_tab().document.text().to_string(), "B");
}

// Four records cover a file that got shorter, a file that is gone, a missing unsaved text, and an
// unsaved text whose own file is gone. Only the second has nothing to restore. The active index 5
// lies beyond the three tabs that remain and becomes 2.
TEST_F(SessionTest, RestoreFollowsTheRecordsAndClampsThemToTheTexts) {
    const fs::path shorter = write_file("shorter.txt", "a\r\nb"); // now CR LF, two lines
    const fs::path gone = folder_ / "gone.txt";
    const fs::path away = folder_ / "away.txt";
    // Each record gets an anchor and a top line far beyond its text. The paths go in with forward
    // slashes, which need no escaping in JSON.
    const auto record = [](const std::string& fields) {
        return "{" + fields + R"(, "anchor": 99, "head": 1, "top_line": 50})";
    };
    put_session(R"({"active": 5, "tabs": [)" +
                record(R"("path": ")" + shorter.generic_string() +
                       R"(", "untitled_no": 0, "eol": "Lf", "encoding": "Utf16Be")") +
                "," + record(R"("path": ")" + gone.generic_string() + R"(", "untitled_no": 0)") +
                "," + record(R"("untitled_no": 4, "unsaved": "tab-8.txt", "eol": "Cr")") + "," +
                record(R"("path": ")" + away.generic_string() +
                       R"(", "untitled_no": 0, "unsaved": "tab-9.txt")") +
                "]}");
    std::ofstream(session_dir() / "tab-9.txt") << "kept text";
    auto app = make_app();
    const auto& tabs = app->tabs();
    ASSERT_EQ(tabs.size(), 3u) << "the tab whose file is gone is skipped";
    EXPECT_EQ(tabs.current_index(), 2u);

    const doc::Document& file = tabs[0].document;
    EXPECT_EQ(file.eol, encoding::Eol::Lf) << "the recorded line ending, not the file's";
    EXPECT_EQ(file.encoding, encoding::Encoding::Utf16Be);
    EXPECT_EQ(file.anchor, text::CharIndex(3));
    EXPECT_EQ(file.head, text::CharIndex(1));
    EXPECT_EQ(tabs[0].view.top_line, text::LineIndex(1));
    EXPECT_FALSE(file.is_dirty());

    const doc::Document& missing_text = tabs[1].document;
    EXPECT_EQ(missing_text.text().to_string(), "");
    EXPECT_TRUE(missing_text.is_dirty()) << "an unsaved-text file that is gone";
    EXPECT_EQ(missing_text.untitled_no, 4u);
    EXPECT_EQ(missing_text.eol, encoding::Eol::Cr);

    const doc::Document& file_gone = tabs[2].document;
    EXPECT_EQ(file_gone.text().to_string(), "kept text");
    EXPECT_EQ(file_gone.path, away) << "saving recreates it";
    EXPECT_FALSE(file_gone.file_time);
    // The old session names tab-8.txt and tab-9.txt, so new ids start above 9. The name of the
    // missing tab-8.txt counts too.
    for (const doc::Tab& tab : tabs.tabs()) {
        EXPECT_GT(tab.tab_id, 9u) << "no new tab's text may take a name the old session uses";
    }
}

// A session that cannot be read may still be the only record of unsaved texts: it is set
// aside before anything is written, and no write deletes a text it may name.
TEST_F(SessionTest, ADamagedSessionIsKeptAndItsTextsOutliveLaterWrites) {
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"cut short", R"({"active": 0, "tabs": [{"untitled_no": 1, "unsaved": "tab-)"},
        {"number out of range", R"({"active": 0, "tabs": [{"untitled_no": 1, "unsaved":
             "tab-1.txt", "anchor": -1, "head": 0, "top_line": 0}]})"},
        {"missing untitled_no",
         R"({"active": 0, "tabs": [{"unsaved": "tab-1.txt", "anchor": 0, "head": 0, "top_line": 0}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clean folder, since the one before leaves a readable session and the
        // damaged file it set aside.
        fs::remove_all(session_dir());
        put_session(c.json);
        std::ofstream(session_dir() / "tab-1.txt") << "first text";
        std::ofstream(session_dir() / "tab-2.txt") << "second text";
        {
            auto app = make_app();
            ASSERT_EQ(app->tabs().size(), 1u);
            EXPECT_EQ(app->tabs()[0].document.text().to_string(), "");
            ASSERT_TRUE(app->notice());
            EXPECT_NE(app->notice()->text.find("session.json.invalid"), std::string::npos);
            EXPECT_EQ(platform::read_file(persist::damaged_session_path(session_dir())), c.json);
            // The damaged session may name just one text or only part of a name, so the ids must
            // also keep clear of the files found in the folder. Taking id 1 or 2 would overwrite
            // one of the two old texts.
            EXPECT_GT(app->tabs()[0].tab_id, 2u) << "a new text must not take an old name";
            type(*app, "new text");
            app->on_exit();
        }
        auto app = make_app();
        EXPECT_EQ(app->tabs()[0].document.text().to_string(), "new text");
        EXPECT_FALSE(app->notice()) << "the session written since is a readable one";
        // This App read a good session that knows nothing of the old texts. Its write must leave
        // them alone too, not just the write that followed the damage.
        app->on_exit();
        EXPECT_EQ(persist::read_unsaved_text(session_dir(), "tab-1.txt"), "first text");
        EXPECT_EQ(persist::read_unsaved_text(session_dir(), "tab-2.txt"), "second text");
    }
}

// Set aside it must be before anything is written: when it cannot be, nothing is.
TEST_F(SessionTest, ADamagedSessionThatCannotBeSetAsideIsNeverWrittenOver) {
    put_session("{\"tabs\": [");
    // A folder with something in it occupies the name that the damaged session would be moved to,
    // so the move fails.
    fs::create_directories(persist::damaged_session_path(session_dir()) / "in the way");
    auto app = make_app();
    ASSERT_TRUE(app->notice());
    EXPECT_NE(app->notice()->text.find("couldn't be read or set aside"), std::string::npos);
    type(*app, "typed");
    frame(*app, close_request());
    EXPECT_EQ(window_.cancelled_closes, 1) << "no session keeps the text, so the close asks";
    app->on_exit();
    EXPECT_EQ(platform::read_file(session_dir() / "session.json"), "{\"tabs\": [");
}

// One unknown value must not cost the whole session: the first tab falls back to UTF-8 with its
// text intact, and the second keeps its own encoding. The active index still points to the second
// tab, as no record was dropped.
TEST_F(SessionTest, AnUnknownEncodingRestoresThatTabAsUtf8) {
    put_session(R"({"active": 1, "tabs": [{"untitled_no": 1, "unsaved": "tab-1.txt",
                    "encoding": "Gb18030", "eol": "Lf", "anchor": 0, "head": 0, "top_line": 0},
                    {"untitled_no": 2, "unsaved": "tab-2.txt", "encoding": "Utf16Le",
                    "anchor": 0, "head": 0, "top_line": 0}]})");
    std::ofstream(session_dir() / "tab-1.txt") << "from a later version";
    std::ofstream(session_dir() / "tab-2.txt") << "known";
    auto app = make_app();
    ASSERT_EQ(app->tabs().size(), 2u);
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "from a later version");
    EXPECT_EQ(app->tabs()[0].document.encoding, encoding::Encoding::Utf8);
    EXPECT_EQ(app->tabs()[1].document.encoding, encoding::Encoding::Utf16Le);
    EXPECT_EQ(app->tabs().current_index(), 1u);
    ASSERT_TRUE(app->notice());
    EXPECT_NE(app->notice()->text.find("UTF-8"), std::string::npos);
}

// One window keeps the session. A second one on the same folder (a launch that could not
// hand over) restores nothing, writes nothing, and asks at its close as with the session off;
// the first window's texts survive both.
TEST_F(SessionTest, ASecondWindowOnTheSameFolderLeavesTheSessionToTheFirst) {
    auto first = make_app();
    type(*first, "first window's text");
    // Writes the session but does not give it up: the first App holds it until it is destroyed, so
    // the second one finds it taken.
    first->on_exit();
    const std::string written = platform::read_file(session_dir() / "session.json").value();

    auto second = make_app();
    EXPECT_FALSE(second->session().enabled());
    EXPECT_EQ(second->tabs()[0].document.text().to_string(), "");
    ASSERT_TRUE(second->notice());
    EXPECT_NE(second->notice()->text.find("Another Tovrin Notepad window keeps the session"),
              std::string::npos);
    type(*second, "second window's text");
    // Arming a save must have no effect here; a deadline would lead to a write over the first
    // window's session.
    second->arm_session_save();
    EXPECT_FALSE(second->session().deadline());
    frame(*second, close_request());
    EXPECT_EQ(window_.cancelled_closes, 1) << "no session keeps its text, so the close asks";
    second->on_exit();
    second.reset();
    EXPECT_EQ(platform::read_file(session_dir() / "session.json"), written);

    first->on_exit();
    // Destroying the App is what frees the session, so this must come before the third one is
    // made.
    first.reset();
    auto third = make_app();
    EXPECT_TRUE(third->session().enabled()) << "the first window let go of it";
    EXPECT_EQ(third->tabs()[0].document.text().to_string(), "first window's text");
}

// The new_window option keeps the App out of the session even though no other window holds it.
// Both sides are checked: the old text is not restored, and session.json and tab-1.txt outlast the
// typing, the close request and the exit.
TEST_F(SessionTest, ANewWindowInstanceNeitherReadsNorWritesTheSession) {
    put_session(R"({"active": 0, "tabs": [{"untitled_no": 1, "unsaved": "tab-1.txt",
                    "anchor": 0, "head": 0, "top_line": 0}]})");
    std::ofstream(session_dir() / "tab-1.txt") << "text";
    const std::string before = platform::read_file(session_dir() / "session.json").value();

    launch::LaunchOptions new_window;
    new_window.new_window = true;
    auto app = make_app(new_window);
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "");
    type(*app, "typed");
    app->arm_session_save();
    EXPECT_FALSE(app->session().deadline());
    frame(*app, close_request());
    EXPECT_EQ(window_.cancelled_closes, 1) << "no session keeps the text, so the close asks";
    app->on_exit();
    EXPECT_EQ(platform::read_file(session_dir() / "session.json"), before);
    EXPECT_EQ(text_files(), std::vector<std::string>{"tab-1.txt"});
}

TEST_F(SessionTest, AChangeIsWrittenOffTheFrameOnceTheDelayHasPassed) {
    auto app = make_app();
    frame(*app);
    EXPECT_FALSE(app->session().deadline()) << "nothing changed yet";
    type(*app, "typed"); // as find and replace or a line tool would, not through the editor
    frame(*app);
    ASSERT_TRUE(app->session().deadline()) << "a changed text arms the write";
    // The test moves the clock by hand. The write is due 1500 ms after the first change, so after
    // 1000 ms the window must ask for a frame in 500 ms. Had " more" restarted the delay, the
    // request would be for 1500 ms.
    clock_ += std::chrono::milliseconds(1000);
    type(*app, " more"); // a later change does not push the write back
    window_.repaint_delays.clear();
    frame(*app);
    EXPECT_FALSE(app->session().writing());
    EXPECT_EQ(window_.repaint_delays.back(), std::chrono::milliseconds(500));

    clock_ += std::chrono::milliseconds(500);
    // Now the delay is over: this frame clears the deadline and hands the write to the worker. The
    // file holds the text as it is at this moment, with the later change in it.
    frame(*app);
    EXPECT_FALSE(app->session().deadline());
    until_written(*app);
    EXPECT_EQ(persist::read_unsaved_text(session_dir(), "tab-1.txt"), "typed more");
}

// A write costs only what changed: a text already on disk as it is now is not written again.
TEST_F(SessionTest, OnlyTextsChangedSinceTheLastWriteAreWrittenAgain) {
    auto app = make_app();
    add_edited_file(*app, "a.txt");
    add_edited_file(*app, "b.txt");
    app->on_exit();
    const std::string first = persist::unsaved_text_name(app->tabs()[0].tab_id);
    const std::string second = persist::unsaved_text_name(app->tabs()[1].tab_id);
    // The marker replaces the saved text behind the App's back. If the next write touched this
    // unchanged tab, the marker would be gone.
    std::ofstream(session_dir() / first) << "marker";

    // The last file added is current and its caret stands after "unsaved ", so the result is
    // "unsaved more saved".
    type(*app, "more ");
    app->on_exit();
    EXPECT_EQ(persist::read_unsaved_text(session_dir(), first), "marker");
    EXPECT_EQ(persist::read_unsaved_text(session_dir(), second), "unsaved more saved");
}

// --- Closing the window ---------------------------------------------------------------------

TEST_F(SessionTest, CloseAsksUnlessTheSessionWasWritten) {
    const struct {
        const char* name;
        bool restore_session;
        bool folder_blocked;
        bool asks;
    } cases[] = {
        {"session written", true, false, false},
        {"session write failed", true, true, true},
        {"session off", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts from the case before are reset, and the session path is cleared of whatever
        // stood there, folder or plain file. In the blocked case a plain file then takes the path,
        // so the folder can't be created and the write fails.
        window_ = {};
        fs::remove_all(session_dir());
        if (c.folder_blocked) {
            std::ofstream(session_dir()) << "a file where the folder goes";
        }
        auto app = make_app();
        app->settings().live.restore_session = c.restore_session;
        add_edited_file(*app, "f.txt");
        frame(*app, close_request());
        EXPECT_EQ(window_.cancelled_closes, c.asks ? 1 : 0);
        EXPECT_EQ(app->dialogs().empty(), !c.asks);
    }
}

// The session cannot hold a text this long, so closing would drop its edits unasked.
TEST_F(SessionTest, CloseAsksAboutATextTooLongForTheSession) {
    auto app = make_app();
    add_edited_file(*app, "small.txt");
    // One character over the limit is enough. The new tab becomes current, so the "y" goes into it
    // and makes it modified; the long text now has an edit to lose.
    app->add_tab(doc::Document(1, std::string(persist::max_session_text_chars + 1, 'x')));
    type(*app, "y");
    // Another tab is made current, so the question has to find the long text by itself and not
    // just ask about the tab in view.
    app->tabs().set_current(0);
    frame(*app, close_request());

    ASSERT_EQ(app->dialogs().entries().size(), 1u);
    const auto* unsaved = std::get_if<UnsavedDialog>(&app->dialogs().top());
    ASSERT_NE(unsaved, nullptr);
    EXPECT_EQ(unsaved->tab_id, app->tabs()[1].tab_id) << "only the long text is asked about";
    // The session was still written for the text that fits, which is why small.txt needs no
    // question although it is modified.
    EXPECT_EQ(text_files(), std::vector{persist::unsaved_text_name(app->tabs()[0].tab_id)});

    // Giving up the long text answers the only open question, so the close goes through in the
    // next frame.
    app->answer_dialog(DialogAnswer::DontSave);
    frame(*app);
    EXPECT_EQ(window_.closes, 1);
}

} // namespace
} // namespace tovrin::app
