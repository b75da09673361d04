/*
 * Writes, reads, cleans up and locks a session folder on real files under a scratch folder. The
 * fixture lays out files by hand with put() and makes small records with naming(), and the tests
 * then look at what the session functions leave on disk. A session is a record, session.json, and
 * the texts it names, so several tests check that a failure or a clean-up never parts the two. The
 * folder does not exist at the start of a test; put(), the writer or the lock makes it.
 */
#include "../support/scratch_folder.h"
#include "persist/session_file.h"
#include "platform/platform.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::persist {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives a marker text, so a comparison fails with a clear message
// instead of the test throwing.
std::string contents(const fs::path& path) {
    return platform::read_file(path).value_or("<unreadable>");
}

class SessionFileTest : public ::testing::Test {
protected:
    fs::path folder() const { return session_folder(scratch_.path() / "data"); }

    // Binary, so that line ends and odd bytes reach the disk as given on Windows too.
    void put(const std::string& name, const std::string& text) const {
        fs::create_directories(folder());
        std::ofstream(folder() / name, std::ios::binary) << text;
    }

    // A session with a single tab that names this unsaved text; the tab's other fields keep their
    // defaults.
    static Session naming(std::string unsaved) {
        Session session;
        session.tabs.emplace_back().unsaved = std::move(unsaved);
        return session;
    }

    test_support::ScratchFolder scratch_{"tovrin-session-file"};
};

TEST_F(SessionFileTest, WritesTheTextsAndTheRecordAndReadsThemBack) {
    const Session session = naming(unsaved_text_name(3));
    const UnsavedText texts[] = {
        {.name = unsaved_text_name(3), .text = text::TextBuffer("a\nb\u00e9")}};
    ASSERT_TRUE(write_session_files(folder(), session, texts, {}));

    EXPECT_EQ(contents(folder() / "tab-3.txt"), "a\nb\u00e9");
    const SessionReading reading = read_session(folder());
    EXPECT_EQ(reading.state, SessionFileState::Accepted);
    EXPECT_EQ(reading.session, session);
    EXPECT_EQ(read_unsaved_text(folder(), "tab-3.txt"), "a\nb\u00e9");
    // The temporary must be gone after a successful write.
    EXPECT_FALSE(fs::exists(folder() / "session.tmp"));
}

// Only a text an earlier session named (or this writer wrote) may go, and only once the new
// session no longer names it; a text of unknown origin may be all that is left of a session
// that could not be read. Temporaries a killed write left are stale: the writer holds the
// folder's lock.
TEST_F(SessionFileTest, TheCleanUpDeletesReplacedTextsAndStaleTemporariesOnly) {
    put("tab-1.txt", "closed");
    put("tab-2.txt", "kept");
    put("tab-3.txt", "named by a session that could not be read");
    put("notes.md", "other");
    put("tab-5.tmp", "a temporary");
    put("tab-6-1.tmp", "another");
    // The last argument lists the texts that may be deleted. The file tab-1.txt is listed and no
    // longer named, so it goes; tab-2.txt is listed but still named, so it stays; tab-3.txt is not
    // listed, so it stays although no tab names it.
    ASSERT_TRUE(write_session_files(folder(), naming("tab-2.txt"), {}, {"tab-1.txt", "tab-2.txt"}));

    EXPECT_FALSE(fs::exists(folder() / "tab-1.txt"));
    EXPECT_EQ(contents(folder() / "tab-2.txt"), "kept");
    EXPECT_TRUE(fs::exists(folder() / "tab-3.txt"));
    EXPECT_TRUE(fs::exists(folder() / "notes.md"));
    EXPECT_FALSE(fs::exists(folder() / "tab-5.tmp"));
    EXPECT_FALSE(fs::exists(folder() / "tab-6-1.tmp"));
}

// The folder must go on holding a complete session: the record and every text it names.
TEST_F(SessionFileTest, AFailedTextWriteKeepsTheLastCompleteSession) {
    ASSERT_TRUE(write_session_files(folder(), naming("tab-1.txt"),
                                    std::vector{UnsavedText{"tab-1.txt", text::TextBuffer("old")}},
                                    {}));
    fs::create_directories(folder() / "tab-2.txt"); // a folder where the text should go
    // Blocks the temporary's name as well, so the write fails whether it is the temporary or the
    // final file that cannot be made.
    fs::create_directories(folder() / "tab-2.tmp");
    // The call may delete tab-1.txt, but only after the new session is complete. Deleting first
    // would leave the old record naming a text that is gone.
    EXPECT_FALSE(write_session_files(folder(), naming("tab-2.txt"),
                                     std::vector{UnsavedText{"tab-2.txt", text::TextBuffer("new")}},
                                     {"tab-1.txt"}));

    EXPECT_EQ(read_session(folder()).session, naming("tab-1.txt"));
    EXPECT_EQ(contents(folder() / "tab-1.txt"), "old");
}

TEST_F(SessionFileTest, AFolderThatCannotBeMadeFails) {
    fs::create_directories(folder().parent_path());
    // The parent exists and a plain file holds the folder's name, so making the folder fails for
    // root too.
    std::ofstream(folder()) << "a file in the folder's place";
    EXPECT_FALSE(write_session_files(folder(), Session{}, {}, {}));
}

TEST_F(SessionFileTest, ASessionFileIsMissingAcceptedOrDamaged) {
    // Asked before anything is put there: no folder at all counts as missing, not as damaged.
    EXPECT_EQ(read_session(folder()).state, SessionFileState::Missing);
    const struct {
        const char* name;
        std::string json;
        SessionFileState state;
    } cases[] = {
        {"accepted", R"({"tabs": [], "active": 0})", SessionFileState::Accepted},
        {"cut short", R"({"tabs": [{"untitled_no": 1, "unsa)", SessionFileState::Damaged},
        {"rejected", R"({"tabs": [{"path": null}], "active": 0})", SessionFileState::Damaged},
        {"number out of range", R"({"tabs": [], "active": 18446744073709551616})",
         SessionFileState::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("session.json", c.json);
        EXPECT_EQ(read_session(folder()).state, c.state);
    }
    fs::remove(folder() / "session.json");
    // A folder under the record's name cannot be read as a file. It must not count as missing, or
    // the session would seem never to have existed.
    fs::create_directories(folder() / "session.json");
    EXPECT_EQ(read_session(folder()).state, SessionFileState::Damaged) << "there but unreadable";
}

TEST_F(SessionFileTest, ADamagedSessionIsSetAsideAndItsTextsStay) {
    // A record set aside earlier is in the way, so the move has to replace it.
    put("session.json.invalid", "an older one");
    put("session.json", "{\"tabs\": [");
    put("tab-4.txt", "unsaved");
    ASSERT_TRUE(keep_damaged_session(folder()));
    EXPECT_FALSE(fs::exists(folder() / "session.json"));
    EXPECT_EQ(contents(damaged_session_path(folder())), "{\"tabs\": [");
    EXPECT_EQ(contents(folder() / "tab-4.txt"), "unsaved");
    // The text left behind still counts, although no readable record names it.
    EXPECT_EQ(highest_unsaved_text_id(folder()), 4u);

    EXPECT_FALSE(keep_damaged_session(folder())) << "nothing left to move";
}

TEST_F(SessionFileTest, HighestUnsavedTextIdCountsOnlyTheirNames) {
    EXPECT_EQ(highest_unsaved_text_id(folder()), std::nullopt) << "no folder";
    put("tab-12.txt", "");
    put("tab-3.txt", "");
    put("tab-99.tmp", "");
    put("tab-x.txt", "");
    // The numbers are compared as numbers: as text, tab-3 would come after tab-12. The .tmp file
    // with 99 and the name without a number are passed over.
    EXPECT_EQ(highest_unsaved_text_id(folder()), 12u);
}

// One window at a time keeps the folder; the lock is made with the folder.
TEST_F(SessionFileTest, TheFolderLockHasOneHolderAtATime) {
    {
        const auto first = lock_session_folder(folder(), std::chrono::milliseconds(0));
        ASSERT_TRUE(first) << first.error().message;
        EXPECT_TRUE(fs::is_directory(folder()));
        // Asked for in the same process while the first is still held, so the lock must also keep
        // out a second holder there. It waits up to 100 ms and then reports Busy.
        const auto second = lock_session_folder(folder(), std::chrono::milliseconds(100));
        ASSERT_FALSE(second);
        EXPECT_EQ(second.error().failure, platform::FileLockFailure::Busy);
    }
    // The first lock was released at the end of its scope, so this one succeeds without waiting.
    EXPECT_TRUE(lock_session_folder(folder(), std::chrono::milliseconds(0)));
}

TEST_F(SessionFileTest, UnsavedTextReading) {
    // Both the CR LF pair and the lone CR come back as a single line feed.
    put("tab-1.txt", "one\r\ntwo\rthree");
    // The byte FF cannot occur in UTF-8, so the text is refused as a whole and not repaired.
    put("tab-2.txt", "bad \xff byte");
    put("outside.txt", "not in the folder");
    // put() writes only inside the folder, so the file is moved up from there. As it really
    // exists, the refusal of ../outside.txt comes from the name and not from a missing file.
    fs::rename(folder() / "outside.txt", folder().parent_path() / "outside.txt");
    const struct {
        const char* name;
        std::optional<std::string> text;
    } cases[] = {
        {"tab-1.txt", "one\ntwo\nthree"}, {"tab-2.txt", std::nullopt}, {"tab-9.txt", std::nullopt},
        {"../outside.txt", std::nullopt}, {"", std::nullopt},          {"..", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_unsaved_text(folder(), c.name), c.text);
    }
}

} // namespace
} // namespace tovrin::persist
