/*
 * Writes sessions to a scratch folder and reads them back, covering the JSON record and the text
 * files it names for unsaved tabs. The cases pin down what a failed write leaves behind, which
 * files are cleaned up, and which names and contents read as nothing. Each test starts without the
 * session folder, so put creates it when files have to exist beforehand.
 */
#include "../support/scratch_folder.h"
#include "persist/session_file.h"
#include "platform/platform.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin {
namespace {

namespace fs = std::filesystem;

// The marker keeps a missing or unreadable file from looking like an empty one.
std::string contents(const fs::path& path) {
    return platform::read_file(path).value_or("<unreadable>");
}

class SessionFileTest : public ::testing::Test {
protected:
    fs::path folder() const { return session_folder(scratch_.path() / "data"); }

    void put(const std::string& name, const std::string& text) const {
        fs::create_directories(folder());
        std::ofstream(folder() / name, std::ios::binary) << text;
    }

    static Session naming(std::string unsaved) {
        Session session;
        session.tabs.emplace_back().unsaved = std::move(unsaved);
        return session;
    }

    test_support::ScratchFolder scratch_{"tovrin-session-file"};
};

TEST_F(SessionFileTest, WritesTheTextsAndTheRecordAndReadsThemBack) {
    const Session session = naming(unsaved_text_name(3));
    const UnsavedText texts[] = {{.name = unsaved_text_name(3), .text = TextBuffer("a\nb\u00e9")}};
    ASSERT_TRUE(write_session_files(folder(), session, texts));

    EXPECT_EQ(contents(folder() / "tab-3.txt"), "a\nb\u00e9");
    EXPECT_EQ(read_session(folder()), session);
    EXPECT_EQ(read_unsaved_text(folder(), "tab-3.txt"), "a\nb\u00e9");
    EXPECT_FALSE(fs::exists(folder() / "session.tmp"));
}

TEST_F(SessionFileTest, DeletesOnlyTheTextFilesTheSessionDoesNotName) {
    put("tab-1.txt", "closed");
    put("tab-2.txt", "kept");
    put("notes.md", "other");
    put("tab-5.tmp", "a temporary");
    // No texts are passed, yet tab-2.txt stays: being named by the session is enough to keep a
    // file from an earlier write. The other survivors do not match the names of text files.
    ASSERT_TRUE(write_session_files(folder(), naming("tab-2.txt"), {}));

    EXPECT_FALSE(fs::exists(folder() / "tab-1.txt"));
    EXPECT_EQ(contents(folder() / "tab-2.txt"), "kept");
    EXPECT_TRUE(fs::exists(folder() / "notes.md"));
    EXPECT_TRUE(fs::exists(folder() / "tab-5.tmp"));
}

// The folder must go on holding a complete session: the record and every text it names.
TEST_F(SessionFileTest, AFailedTextWriteKeepsTheLastCompleteSession) {
    ASSERT_TRUE(write_session_files(folder(), naming("tab-1.txt"),
                                    std::vector{UnsavedText{"tab-1.txt", TextBuffer("old")}}));
    fs::create_directories(folder() / "tab-2.txt"); // a folder where the text should go
    fs::create_directories(folder() / "tab-2.tmp");
    // The new text cannot be written, so neither the record may be replaced nor tab-1.txt deleted.
    // Doing either before the texts are on disk would leave a record without its text.
    EXPECT_FALSE(write_session_files(folder(), naming("tab-2.txt"),
                                     std::vector{UnsavedText{"tab-2.txt", TextBuffer("new")}}));

    EXPECT_EQ(read_session(folder()), naming("tab-1.txt"));
    EXPECT_EQ(contents(folder() / "tab-1.txt"), "old");
}

TEST_F(SessionFileTest, AFolderThatCannotBeMadeFails) {
    fs::create_directories(folder().parent_path());
    // Only the parent exists, so this creates a plain file exactly where the folder should go.
    std::ofstream(folder()) << "a file in the folder's place";
    EXPECT_FALSE(write_session_files(folder(), Session{}, {}));
}

TEST_F(SessionFileTest, UnreadableOrRejectedSessionsReadAsNothing) {
    EXPECT_FALSE(read_session(folder())); // missing
    // Valid JSON, but the tab lacks required keys such as untitled_no.
    put("session.json", R"({"tabs": [{"path": null}], "active": 0})");
    EXPECT_FALSE(read_session(folder()));
}

TEST_F(SessionFileTest, UnsavedTextReading) {
    put("tab-1.txt", "one\r\ntwo\rthree");
    put("tab-2.txt", "bad \xff byte");
    put("outside.txt", "not in the folder");
    // The file has to exist outside the folder, so that "../outside.txt" is refused for its name
    // and not because nothing is there.
    fs::rename(folder() / "outside.txt", folder().parent_path() / "outside.txt");
    const struct {
        const char* name;
        std::optional<std::string> text;
    } cases[] = {
        {"tab-1.txt", "one\ntwo\nthree"}, {"tab-2.txt", std::nullopt}, {"tab-9.txt", std::nullopt},
        {"../outside.txt", std::nullopt}, {"", std::nullopt},          {"..", std::nullopt},
    };
    // CRLF and a lone CR both read as LF, while a byte that is not UTF-8 makes the whole text
    // unreadable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_unsaved_text(folder(), c.name), c.text);
    }
}

} // namespace
} // namespace tovrin
