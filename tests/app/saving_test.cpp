/*
 * Drives a headless App through saving, opening, closing and reloading, and compares the bytes on
 * disk with the state of the tabs. A test edits a document directly, then sends a shortcut or
 * calls the App. When a path is needed, the fixture's file_dialogs_ records the request and stays
 * up until the test passes answer() a list of paths, an empty list for a cancel, or an error. The
 * App acts on the answer in a later frame, so what became of it is checked only after another
 * frame().
 */
#include "app/files/save_names.h"
#include "app_fixture.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

#include <unistd.h>

namespace tovrin::app {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// An unreadable file yields a marker text, so a failed comparison shows plainly that the file
// could not be read.
std::string bytes_of(const fs::path& path) {
    return platform::read_file(path).value_or("<unreadable>");
}

class SavingTest : public AppTest {
protected:
    // Replacing the empty range from head to head inserts without removing anything, even when a
    // selection is set. The edit bypasses key input and leaves head after the new text. A freshly
    // opened file has its caret at 0, so typing "a" into "1" gives "a1".
    void type(App& app, std::string_view text) {
        doc::Document& doc = app.tabs().current_tab().document;
        doc.replace(doc.head, doc.head, text, doc::EditKind::Typing);
    }
    // The pointer refers into the dialog stack, so it holds only while that dialog stays there.
    // Null means that no dialog is up or that the top one is of another kind.
    const UnsavedDialog* unsaved(const App& app) {
        return app.dialogs().empty() ? nullptr : std::get_if<UnsavedDialog>(&app.dialogs().top());
    }
};

// The document holds LF between lines whatever the file uses, and the save turns it back: the
// typed "\nef" must reach the disk as CR LF in UTF-16 LE, 0D 00 0A 00, then e and f at two bytes
// each. The s suffix is needed because the literals contain zero bytes, at which a plain C string
// would end. The byte-order mark is a literal of its own, since the "a" after it would be read as
// one more hex digit of \xFE.
TEST_F(SavingTest, SaveWritesTheFilesOwnEncodingAndLineEndsAndLeavesTheTextAsItIs) {
    // UTF-16 LE with a byte-order mark and CR LF: "ab\r\ncd"
    const std::string original = "\xFF\xFE"s + "a\0b\0\r\0\n\0c\0d\0"s;
    const fs::path file = write_file("wide.txt", original);
    auto app = make_app({.files = {file}});
    doc::Document& doc = app->tabs().current_tab().document;
    // Head and anchor move together, which leaves no selection; from a caret at 0 the new line
    // would land before "ab".
    doc.head = doc.anchor = doc.text().char_count();
    type(*app, "\nef");
    frame(*app, press(input::Key::S, ctrl));

    EXPECT_EQ(bytes_of(file), original + "\r\0\n\0e\0f\0"s);
    EXPECT_EQ(doc.text().to_string(), "ab\ncd\nef");
    EXPECT_FALSE(doc.is_dirty());
    EXPECT_EQ(doc.file_time, platform::last_write_time(file));
    EXPECT_FALSE(fs::exists(temporary_path_for(file)));
    EXPECT_EQ(app->settings().live.recent.front(), *platform::canonical_path(file));
    EXPECT_TRUE(file_dialogs_.requests.empty()) << "a file with a path is saved without asking";
}

// Only the last extension counts, and a name without one gets two dots: "notes" becomes
// "notes..tovrin-tmp". To std::filesystem the leading dot of ".profile" starts a name and not an
// extension, so that file falls under the same case.
TEST_F(SavingTest, TemporaryNamesKeepTheExtensionBeforeTheirOwn) {
    const struct {
        const char* target;
        const char* temporary;
    } cases[] = {
        {"notes.txt", "notes.txt.tovrin-tmp"},
        {"notes", "notes..tovrin-tmp"},
        {"archive.tar.gz", "archive.tar.gz.tovrin-tmp"},
        {".profile", ".profile..tovrin-tmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(temporary_path_for(fs::path("/d") / c.target), fs::path("/d") / c.temporary);
    }
}

// The suggestion comes from the first line alone: characters that file names can't hold are
// dropped, then the spaces at the ends. In the last case the backslash, quotes, angle brackets,
// bar and star go, which leaves two spaces between x and y. When nothing remains, "Untitled" takes
// its place.
TEST_F(SavingTest, AnUntitledTabAsksForANameWithItsTitleSuggested) {
    const struct {
        const char* first_line;
        const char* suggestion;
    } cases[] = {
        {"a/b:c?d and more", "abcd and more.txt"},
        {"   ", "Untitled.txt"},
        {"/:?", "Untitled.txt"},
        {"x \\ \"<y>\" | *", "x  y.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_line);
        // Each case starts with an empty record, so requests[0] belongs to this case's save.
        file_dialogs_ = {};
        auto app = make_app();
        type(*app, std::string(c.first_line) + "\nsecond line");
        // Waiting is neither success nor failure: the dialog is up, and nothing is written until
        // it is answered.
        EXPECT_EQ(app->save_checked(0, false), SaveOutcome::Waiting);
        ASSERT_EQ(file_dialogs_.requests.size(), 1u);
        EXPECT_EQ(file_dialogs_.requests[0].kind, platform::FileDialogKind::Save);
        EXPECT_EQ(file_dialogs_.requests[0].suggested_name, c.suggestion);
        EXPECT_EQ(file_dialogs_.requests[0].start_folder, std::nullopt);
        EXPECT_EQ(file_dialogs_.requests[0].owner_window, window_.native_id);
    }
}

TEST_F(SavingTest, TheChosenFileIsWrittenAndBecomesTheTabsFile) {
    auto app = make_app();
    type(*app, "hello");
    frame(*app, press(input::Key::S, ctrl));
    ASSERT_TRUE(file_dialogs_.up());
    frame(*app, press(input::Key::N, ctrl));
    EXPECT_EQ(app->tabs().size(), 1u) << "shortcuts wait while the file dialog is up";

    const fs::path chosen = folder_ / "chosen.txt";
    // Cleared so that the comparison sees just the request made by the answer. A delay of 0 ms
    // asks for a frame at once, in which the App can pick the answer up.
    window_.repaint_delays.clear();
    file_dialogs_.answer(std::vector{chosen});
    EXPECT_EQ(window_.repaint_delays, std::vector{std::chrono::milliseconds(0)})
        << "the answer wakes the window";
    frame(*app);
    EXPECT_EQ(bytes_of(chosen), "hello");
    const doc::Document& doc = app->tabs().current_tab().document;
    EXPECT_EQ(doc.path, *platform::canonical_path(chosen));
    EXPECT_FALSE(doc.is_dirty());
    EXPECT_TRUE(app->dialogs().empty());
    EXPECT_EQ(window_.titles.back(), "chosen.txt - Tovrin Notepad");

    frame(*app, press(input::Key::S, ctrl_shift));
    ASSERT_EQ(file_dialogs_.requests.size(), 2u) << "Save as asks even with a file";
    EXPECT_EQ(file_dialogs_.requests[1].suggested_name, "chosen.txt");
    EXPECT_EQ(file_dialogs_.requests[1].start_folder, platform::canonical_path(folder_));
    // An empty list stands for a cancel, and the tab must keep the path it had.
    file_dialogs_.answer(std::vector<fs::path>{});
    frame(*app);
    EXPECT_TRUE(app->dialogs().empty()) << "cancelled, nothing happens";
    EXPECT_EQ(app->tabs().current_tab().document.path, *platform::canonical_path(chosen));
}

// The folder "gone" does not exist, so the write has to fail although the tab already has a path.
TEST_F(SavingTest, AFailedWriteIsToldAndTheTabStaysModified) {
    auto app = make_app({.files = {folder_ / "gone" / "new.txt"}});
    type(*app, "text");
    EXPECT_EQ(app->save_checked(0, false), SaveOutcome::NotSaved);
    ASSERT_FALSE(app->dialogs().empty());
    const auto& message = std::get<MessageDialog>(app->dialogs().top());
    EXPECT_EQ(message.title, "Couldn't save the file");
    const std::string path = platform::path_to_text(folder_ / "gone" / "new.txt");
    EXPECT_TRUE(message.body.starts_with(path + "\n\n")) << message.body;
    EXPECT_TRUE(message.body.ends_with("\n\nTry \"Save as\" to save it somewhere else."));
    // The fixed parts around the path and the reason take 44 characters: two line breaks after the
    // path, two more before the advice, and 40 for the advice itself. More than 50 therefore
    // leaves at least 7 for the reason.
    EXPECT_GT(message.body.size(), path.size() + 50) << "the system's reason is in between";
    EXPECT_TRUE(app->tabs()[0].document.is_dirty());
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "text");
}

TEST_F(SavingTest, AFileDialogThatCannotBeShownIsTold) {
    auto app = make_app();
    frame(*app, press(input::Key::O, ctrl));
    // The error travels the same way as a list of paths, and its text must arrive unchanged as the
    // message body.
    file_dialogs_.answer(std::unexpected("No file dialog is available."));
    frame(*app);
    ASSERT_FALSE(app->dialogs().empty());
    EXPECT_EQ(std::get<MessageDialog>(app->dialogs().top()).body, "No file dialog is available.");
}

TEST_F(SavingTest, OpenStartsInTheCurrentFilesFolderAndOpensEveryChosenFileInOrder) {
    const fs::path a = write_file("a.txt", "one");
    const fs::path b = write_file("b.txt", "two");
    auto app = make_app({.files = {a}});
    frame(*app, press(input::Key::O, ctrl));
    ASSERT_EQ(file_dialogs_.requests.size(), 1u);
    EXPECT_EQ(file_dialogs_.requests[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(file_dialogs_.requests[0].start_folder, platform::canonical_path(folder_));
    // The order tells whether the files are taken in turn: b opens as tab 1, then a is found open
    // at 0 and made current. With a last, index 0 shows that it was handled after b and not opened
    // twice.
    file_dialogs_.answer(std::vector{b, a});
    frame(*app);
    ASSERT_EQ(app->tabs().size(), 2u);
    EXPECT_EQ(app->tabs()[1].document.text().to_string(), "two");
    EXPECT_EQ(app->tabs().current_index(), 0u) << "a, opened already, is switched to last";
}

TEST_F(SavingTest, CancellingTheWaitTakesTheSystemDialogAway) {
    auto app = make_app();
    frame(*app, press(input::Key::O, ctrl));
    ASSERT_TRUE(file_dialogs_.up());
    frame_with_imgui_key(*app, ImGuiKey_Escape);
    EXPECT_FALSE(file_dialogs_.up());
    EXPECT_TRUE(app->dialogs().empty());
}

TEST_F(SavingTest, AnsiThatWouldLoseCharactersAsksFirst) {
    // One starting text meets three answers. UTF-8 keeps the check mark and turns E9 into C3 A9,
    // ANSI writes "?" for the mark, and Cancel leaves file, encoding and unsaved state as they
    // were.
    const struct {
        DialogAnswer answer;
        const char* bytes; // nullptr: nothing written
        encoding::Encoding encoding;
    } cases[] = {
        {DialogAnswer::SaveAsUtf8, "caf\xC3\xA9 \xE2\x9C\x93", encoding::Encoding::Utf8},
        {DialogAnswer::SaveAsAnsi, "caf\xE9 ?", encoding::Encoding::Ansi},
        {DialogAnswer::Cancel, nullptr, encoding::Encoding::Ansi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The previous case may have rewritten this file, so its bytes are put back. A lone E9 at
        // the end is not valid UTF-8, and the file opens as ANSI.
        const fs::path file = write_file("ansi.txt", "caf\xE9");
        auto app = make_app({.files = {file}});
        doc::Document& doc = app->tabs()[0].document;
        ASSERT_EQ(doc.encoding, encoding::Encoding::Ansi);
        doc.head = doc.anchor = doc.text().char_count();
        type(*app, " \xE2\x9C\x93"); // a check mark, which windows-1252 lacks
        frame(*app, press(input::Key::S, ctrl));
        ASSERT_FALSE(app->dialogs().empty());
        ASSERT_TRUE(std::holds_alternative<AnsiLossDialog>(app->dialogs().top()));
        EXPECT_EQ(bytes_of(file), "caf\xE9") << "nothing is written before the answer";
        frame_with_imgui_key(*app, ImGuiKey_Escape);
        ASSERT_FALSE(app->dialogs().empty()) << "Escape is no answer to this question";

        app->answer_dialog(c.answer);
        EXPECT_EQ(bytes_of(file), c.bytes ? c.bytes : "caf\xE9");
        EXPECT_EQ(doc.encoding, c.encoding);
        EXPECT_EQ(doc.is_dirty(), c.bytes == nullptr);
    }
}

// The tabs stand in the order first, untitled, third. The first run saves "a1" and stops at the
// cancelled name, so the third file must still hold "3".
TEST_F(SavingTest, SaveAllGoesInTabOrderAndStopsAtTheFirstTabNotSaved) {
    const fs::path first = write_file("first.txt", "1");
    const fs::path third = write_file("third.txt", "3");
    auto app = make_app({.files = {first}});
    type(*app, "a");
    app->new_document();
    type(*app, "untitled");
    app->open_path(third);
    type(*app, "c");

    frame(*app, press(input::Key::S, input::Modifiers{.ctrl = true, .alt = true}));
    EXPECT_EQ(bytes_of(first), "a1");
    ASSERT_TRUE(file_dialogs_.up()) << "the untitled tab asks for a name";
    file_dialogs_.answer(std::vector<fs::path>{});
    frame(*app);
    EXPECT_EQ(bytes_of(third), "3") << "a cancelled dialog ends the run";

    // The second run meets the untitled tab again, gets a path and goes on to the third tab. The
    // request count of 2 covers both runs, one for each time the untitled tab asked.
    app->save_all();
    file_dialogs_.answer(std::vector{folder_ / "second.txt"});
    frame(*app);
    EXPECT_EQ(bytes_of(folder_ / "second.txt"), "untitled");
    EXPECT_EQ(bytes_of(third), "c3") << "a named tab lets the run go on";
    EXPECT_EQ(file_dialogs_.requests.size(), 2u);
}

TEST_F(SavingTest, SaveInTheCloseQuestionClosesTheTabOnlyOnceItIsWritten) {
    auto app = make_app();
    // With the session off, nothing else would keep the edits, so the close request has to ask
    // about each modified tab.
    app->settings().live.restore_session = false;
    add_edited_file(*app, "named.txt");
    app->new_document();
    type(*app, "untitled text");
    frame(*app, close_request());
    ASSERT_NE(unsaved(*app), nullptr);
    app->answer_dialog(DialogAnswer::Save);
    EXPECT_EQ(bytes_of(folder_ / "named.txt"), "unsaved saved");
    ASSERT_EQ(app->tabs().size(), 1u) << "saved, so closed, and the next tab is asked about";
    ASSERT_NE(unsaved(*app), nullptr);

    // An untitled tab needs a path first, so Save leads to the file dialog, and cancelling that
    // abandons the whole close. A new close request is then needed to start the questions again.
    app->answer_dialog(DialogAnswer::Save);
    file_dialogs_.answer(std::vector<fs::path>{});
    frame(*app);
    EXPECT_TRUE(app->dialogs().empty());
    EXPECT_EQ(app->tabs().size(), 1u) << "a cancelled save dialog keeps the tab and the window";
    EXPECT_EQ(window_.closes, 0);

    frame(*app, close_request());
    app->answer_dialog(DialogAnswer::Save);
    file_dialogs_.answer(std::vector{folder_ / "kept.txt"});
    frame(*app);
    frame(*app);
    EXPECT_EQ(bytes_of(folder_ / "kept.txt"), "untitled text");
    EXPECT_EQ(window_.closes, 1) << "the last tab saved, the window closes";
}

TEST_F(SavingTest, AnswersActOnTheTabTheyAskedAboutWhereverItMoved) {
    auto app = make_app();
    add_edited_file(*app, "closed.txt");
    add_edited_file(*app, "other.txt");
    // The question is raised for closed.txt at index 0, and closing that tab moves other.txt into
    // its place. An answer that went by index would save and close other.txt.
    app->close_tab_with_check(0);
    app->close_tab(0); // the tab asked about goes before the answer
    app->answer_dialog(DialogAnswer::Save);
    EXPECT_EQ(bytes_of(folder_ / "closed.txt"), "saved");
    EXPECT_EQ(bytes_of(folder_ / "other.txt"), "saved") << "no other tab stands in for it";
    EXPECT_EQ(app->tabs().size(), 1u);

    add_edited_file(*app, "moved.txt");
    // Here the tab survives but moves from 1 to 0, and new_document() fills index 1. Only a lookup
    // by the tab's identity saves moved.txt and leaves the new tab open.
    app->close_tab_with_check(1);
    app->close_tab(0); // the tab asked about moves from index 1 to 0
    app->new_document();
    app->answer_dialog(DialogAnswer::Save);
    EXPECT_EQ(bytes_of(folder_ / "moved.txt"), "unsaved saved");
    EXPECT_EQ(bytes_of(folder_ / "other.txt"), "saved");
    ASSERT_EQ(app->tabs().size(), 1u) << "the saved tab is closed, the new one stays";
    EXPECT_FALSE(app->tabs()[0].document.path);
}

TEST_F(SavingTest, KeepMineStopsAskingUntilTheFileChangesAgain) {
    using namespace std::chrono_literals;
    const fs::path file = write_file("f.txt", "disk");
    auto app = make_app({.files = {file}});
    type(*app, "mine ");
    // Each change lands a further 10 s ahead, so two changes never share a write time.
    auto ahead = 0s;
    // The App looks at the file when the focus comes back, so the write happens between an
    // unfocused and a focused frame. The time is set after the write, which would otherwise
    // replace it: from t the first change lands at t+10 s, the second at t+30 s.
    const auto change_on_disk = [&](const char* text) {
        input::InputFrame away;
        away.focused = false;
        frame(*app, away);
        const auto before = fs::last_write_time(file);
        write_file("f.txt", text);
        ahead += 10s;
        fs::last_write_time(file, before + ahead);
        input::InputFrame back;
        back.focused = true;
        frame(*app, back);
    };
    change_on_disk("other");
    ASSERT_TRUE(app->tabs()[0].changed_on_disk);
    app->keep_mine(0);
    EXPECT_FALSE(app->tabs()[0].changed_on_disk);
    // The focus leaves and returns without a change to the file, so keep_mine() must have
    // remembered which state of the file was turned down.
    input::InputFrame away;
    away.focused = false;
    frame(*app, away);
    input::InputFrame back;
    back.focused = true;
    frame(*app, back);
    EXPECT_FALSE(app->tabs()[0].changed_on_disk) << "the same change is not asked about again";
    change_on_disk("third");
    EXPECT_TRUE(app->tabs()[0].changed_on_disk);
    EXPECT_EQ(app->tabs()[0].document.text().to_string(), "mine disk");
}

// The old text has 20 characters and the new one 5, so head falls from 18 to 5 while anchor 3
// still fits. The top line stays at 4 although only one line is left. The undo steps describe the
// old text and go with it.
TEST_F(SavingTest, ReloadKeepsTheTopLineAndClampsTheSelection) {
    const fs::path file = write_file("f.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    auto app = make_app({.files = {file}});
    doc::Document& before = app->tabs()[0].document;
    app->tabs()[0].view.top_line = text::LineIndex(4);
    before.anchor = text::CharIndex(3);
    before.head = text::CharIndex(18);
    write_file("f.txt", "short");
    app->reload(0);
    const doc::Document& after = app->tabs()[0].document;
    EXPECT_EQ(after.text().to_string(), "short");
    EXPECT_EQ(app->tabs()[0].view.top_line, text::LineIndex(4));
    EXPECT_EQ(after.anchor, text::CharIndex(3));
    EXPECT_EQ(after.head, text::CharIndex(5));
    EXPECT_TRUE(after.undo_stack().empty());
}

} // namespace
} // namespace tovrin::app
