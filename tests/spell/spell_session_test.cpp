/*
 * Tests a session that finds misspelled words frame by frame while a worker thread asks the
 * checker. A frame begins with what is shown, asks for the marks in some ranges and ends with the
 * text; checking() then tells whether answers are still awaited, and settling repeats frames until
 * none are. The first fixture supplies a checker that knows five words and logs its questions. The
 * second builds on it to edit, scroll and switch between two tabs, comparing the session's marks
 * with a fresh reading.
 */
#include "../support/word_list_checker.h"
#include "spell/spell_session.h"
#include "spell/words.h"

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace tovrin::spell {
namespace {

using namespace std::chrono_literals;
using test_support::WordListChecker;

class SpellSessionTest : public ::testing::Test {
protected:
    // Both lambdas hold the fixture's address, so a session must not outlive the fixture. With
    // has_checker false the opener returns null, which leaves the session without a checker.
    SpellSession make_session(bool has_checker = true) {
        return SpellSession(
            [this, has_checker]() -> std::unique_ptr<platform::SpellChecker> {
                if (!has_checker) {
                    return nullptr;
                }
                return std::make_unique<WordListChecker>(
                    std::set<std::string, std::less<>>{"the", "cat", "sat", "on", "mat"}, log_);
            },
            [this] { ++wakes_; });
    }

    // Frames that ask about [from, to) until one starts no worker: what it found.
    static std::vector<text::CharRange> settle(SpellSession& session, const text::TextBuffer& text,
                                               text::CharIndex from, text::CharIndex to,
                                               const ShownText& shown = {}) {
        // A frame that leaves the worker busy may have found only part of the marks, so its result
        // is dropped and the frame is run again a millisecond later.
        for (int i = 0; i < 2000; ++i) {
            session.begin_frame(shown);
            std::vector<text::CharRange> found = session.misspelled(text, from, to);
            session.end_frame(text);
            if (!session.checking()) {
                return found;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "the worker never answered";
        return {};
    }

    std::shared_ptr<WordListChecker::Log> log_ = std::make_shared<WordListChecker::Log>();
    std::atomic<int> wakes_ = 0;
};

text::CharRange range(std::int64_t start, std::int64_t end) {
    return {text::CharIndex(start), text::CharIndex(end)};
}

TEST_F(SpellSessionTest, MarksMisspelledWordsOnceTheWorkerAnsweredAndAsksEachWordOnce) {
    SpellSession session = make_session();
    const text::TextBuffer text("the cat sta on teh mat, teh cat");
    session.begin_frame({});
    EXPECT_TRUE(session.misspelled(text, text::CharIndex(), text.char_count()).empty())
        << "nothing is known before the worker answered";
    session.end_frame(text);

    const std::vector<text::CharRange> found =
        settle(session, text, text::CharIndex(), text.char_count());
    // Ends are exclusive: "sta" covers 8 to 10. "teh" is marked at both 15 and 24 although it is
    // asked about once.
    EXPECT_EQ(found, (std::vector{range(8, 11), range(15, 18), range(24, 27)}));
    EXPECT_EQ(session.known("teh"), false);
    EXPECT_EQ(session.known("cat"), true);
    EXPECT_EQ(log_->count(), 6u) << "each distinct word once";

    // A part of the text: only the words that reach into it, the cache answering at once.
    session.begin_frame({});
    // The range starts inside "sta" and ends inside "teh", yet both are reported whole, not
    // clipped to 9 and 16.
    EXPECT_EQ(session.misspelled(text, text::CharIndex(9), text::CharIndex(16)),
              (std::vector{range(8, 11), range(15, 18)}));
    session.end_frame(text);
    EXPECT_EQ(log_->count(), 6u);
}

TEST_F(SpellSessionTest, ChecksTheMarginButNothingBeyondIt) {
    SpellSession session = make_session();
    // "nearr" starts half a margin past the asked range, which ends at 7; "farr" starts more than
    // four margins past it.
    const std::string near_below(static_cast<std::size_t>(spelling_margin.value / 2), ' ');
    const std::string far_below(static_cast<std::size_t>(spelling_margin.value * 4), ' ');
    const text::TextBuffer text("the mat" + near_below + "nearr" + far_below + "farr");
    settle(session, text, text::CharIndex(), text::CharIndex(7));
    EXPECT_TRUE(log_->was_asked("nearr"));
    EXPECT_FALSE(log_->was_asked("farr"));
    EXPECT_TRUE(session.misspelled(text, text::CharIndex(), text::CharIndex(7)).empty());
}

TEST_F(SpellSessionTest, AnEditMovesTheMarksWithoutAskingAgain) {
    SpellSession session = make_session();
    text::TextBuffer text("teh cat");
    settle(session, text, text::CharIndex(), text.char_count());
    const std::size_t asked = log_->count();
    // Only the known word "cat" is typed, so no question is due. The eight characters push "teh"
    // from 0 to 8.
    text.insert(text::CharIndex(), "cat cat ");
    session.begin_frame({.document = 0, .revision = 1, .last_edit = {}});
    EXPECT_EQ(session.misspelled(text, text::CharIndex(), text.char_count()),
              std::vector{range(8, 11)});
    session.end_frame(text);
    text.remove(text::CharIndex(8), text::CharIndex(12));
    session.begin_frame({.document = 0, .revision = 2, .last_edit = {}});
    EXPECT_TRUE(session.misspelled(text, text::CharIndex(), text.char_count()).empty());
    session.end_frame(text);
    EXPECT_EQ(log_->count(), asked);
}

TEST_F(SpellSessionTest, AddedWordsAreCorrectAtOnceAndReachTheChecker) {
    SpellSession session = make_session();
    const text::TextBuffer text("teh cat");
    EXPECT_EQ(settle(session, text, text::CharIndex(), text.char_count()),
              std::vector{range(0, 3)});
    session.add_to_dictionary("teh");
    session.begin_frame({});
    EXPECT_TRUE(session.misspelled(text, text::CharIndex(), text.char_count()).empty());
    session.end_frame(text);
    settle(session, text, text::CharIndex(), text.char_count());
    // The checker may write the log from the worker's thread, so its list is read under the log's
    // mutex.
    const std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->added, std::vector<std::string>{"teh"});
}

TEST_F(SpellSessionTest, WithoutACheckerNothingIsMarkedAndNoWorkerStartsAgain) {
    SpellSession session = make_session(false);
    const text::TextBuffer text("teh cat");
    EXPECT_TRUE(settle(session, text, text::CharIndex(), text.char_count()).empty());
    EXPECT_FALSE(session.available());
    const int woken = wakes_;
    session.begin_frame({});
    session.misspelled(text, text::CharIndex(), text.char_count());
    session.end_frame(text);
    // Gives a worker time to wake the session, had the frame started one.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(wakes_, woken);

    // With no opener at all, the session knows before its first frame that it has no checker.
    SpellSession none({}, [] {});
    EXPECT_FALSE(none.available());
}

// A window's frames over two tabs. The screen shows lines [top, top + 4) of the current tab,
// each as two rows cut after its tenth character (as a long line's visible part is cut), so
// some words lie across two rows. Every frame's marks must equal what the cache says of each
// row read afresh, whatever changed since the frame before.
class KeptMarksTest : public SpellSessionTest {
public:
    struct Tab {
        text::TextBuffer text;
        ShownText shown;
    };

    // Lines long enough that an edit on one leaves the rows of the next but one alone.
    static text::TextBuffer long_lines(const std::vector<std::string>& starts) {
        std::string text;
        for (const std::string& start : starts) {
            text += start;
            // Eight times eleven characters after an eleven-character start make a line of 99, far
            // longer than the ten at which a row is cut.
            for (int i = 0; i < 8; ++i) {
                text += " on the mat";
            }
            text += '\n';
        }
        return text::TextBuffer(text);
    }

    // Replaces removed characters at pos with inserted and records that as the latest edit. The
    // length is taken in bytes, so inserted must be ASCII for the character count to be right.
    void edit(std::int64_t pos, std::int64_t removed, const std::string& inserted) {
        Tab& tab = tabs_[current_];
        tab.text.remove(text::CharIndex(pos), text::CharIndex(pos + removed));
        tab.text.insert(text::CharIndex(pos), inserted);
        tab.shown.revision += 1;
        tab.shown.last_edit = TextEdit{text::CharIndex(pos), text::CharDelta(removed),
                                       text::CharDelta(static_cast<std::int64_t>(inserted.size()))};
    }
    std::int64_t line_start(std::int64_t line) const {
        return tabs_[current_].text.line_start(text::LineIndex(line)).value;
    }

    std::vector<text::CharRange> rows() const {
        const Tab& tab = tabs_[current_];
        std::vector<text::CharRange> rows;
        for (std::int64_t line = top_; line < top_ + 4; ++line) {
            const text::CharIndex start = tab.text.line_start(text::LineIndex(line));
            // In "teh mat xat" the third word covers 8 to 10, so the cut leaves "xa" in one row
            // and "t" in the next. Lines must be longer than ten characters, or the cut would lie
            // past their end.
            const text::CharIndex cut = start + text::CharDelta(10);
            rows.push_back({start, cut});
            rows.push_back(
                {cut, tab.text.line_start(text::LineIndex(line + 1)) - text::CharDelta(1)});
        }
        return rows;
    }

    // One frame; false when its marks differ from a fresh reading.
    bool frame() {
        const Tab& tab = tabs_[current_];
        session_.begin_frame(tab.shown);
        // With checking off only begin_frame runs, so there are no marks to compare.
        if (!checking_) {
            return true;
        }
        bool same = true;
        for (const text::CharRange row : rows()) {
            const std::vector<text::CharRange> marks =
                session_.misspelled(tab.text, row.start, row.end);
            const std::vector<text::CharRange> fresh =
                session_.known_misspellings(tab.text, row.start, row.end);
            if (marks != fresh) {
                ADD_FAILURE() << "row at " << row.start.value << ": " << marks.size()
                              << " marks, fresh " << fresh.size();
                same = false;
            }
            marked_ += marks.size();
        }
        session_.end_frame(tab.text);
        return same;
    }
    // Frames until the worker has answered everything, each checked.
    void settle_frames() {
        for (int i = 0; i < 2000; ++i) {
            // The mismatch is already recorded; stopping here keeps it from being reported again
            // for up to 2000 frames.
            if (!frame()) {
                return;
            }
            if (!session_.checking()) {
                frame();
                expect_all_known();
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "the worker never answered";
    }

    // No word on screen was left unasked.
    void expect_all_known() const {
        const text::TextBuffer& text = tabs_[current_].text;
        for (const text::CharRange row : rows()) {
            const std::string line = text.slice(row.start, row.end);
            for (const Word& word : words_to_check(line, row.start, true, true)) {
                // Asks whether known() holds an answer, not what the answer is, so a word known to
                // be misspelled passes too.
                EXPECT_TRUE(session_.known(word.text)) << word.text;
            }
        }
    }

    // The base's members are built before the session and destroyed after it, as its lambdas need:
    // they use the log and the wake count through the fixture.
    SpellSession session_ = make_session();
    // The same rows in both tabs, with other words in them; both at the same revision.
    std::array<Tab, 2> tabs_{
        Tab{long_lines({"the cat sat", "teh mat xat", "the cat sta", "on teh mat", "sat on teh",
                        "mat teh cat", "the cat sat"}),
            {.document = 1, .revision = 0, .last_edit = {}}},
        Tab{long_lines({"the cat sat", "the mat cat", "teh cat sat", "on the tam", "sat no the",
                        "mat the cat", "the cat sat"}),
            {.document = 2, .revision = 0, .last_edit = {}}}};
    std::size_t current_ = 0;
    std::int64_t top_ = 1;
    bool checking_ = true;
    std::size_t marked_ = 0;
};

// The steps build on each other: each finds the text, scroll position and dictionary as the one
// before left them, so their order matters.
TEST_F(KeptMarksTest, EveryFrameMarksWhatAFreshReadingFinds) {
    const struct {
        const char* step;
        // Reaches the fixture through a reference to its own type, which is why that class keeps
        // its members public: the test's derived class could not use protected ones this way.
        std::function<void(KeptMarksTest&)> act;
    } steps[] = {
        {"the first answers arriving", [](KeptMarksTest&) {}},
        {"a switch to a tab with other words at the same places",
         [](KeptMarksTest& t) { t.current_ = 1; }},
        {"a switch back", [](KeptMarksTest& t) { t.current_ = 0; }},
        {"a misspelling typed into a row",
         [](KeptMarksTest& t) { t.edit(t.line_start(2) + 12, 0, "tac "); }},
        {"a word cut by a row's edge mended in its first part",
         [](KeptMarksTest& t) { t.edit(t.line_start(1) + 8, 1, "c"); }},
        {"a word cut by a row's edge lengthened in its second part",
         [](KeptMarksTest& t) { t.edit(t.line_start(2) + 11, 0, "t"); }},
        {"a misspelled word deleted from a row",
         [](KeptMarksTest& t) { t.edit(t.line_start(3) + 3, 4, ""); }},
        {"a line inserted above the screen",
         [](KeptMarksTest& t) { t.edit(0, 0, "wrongg words\n"); }},
        {"an edit just below the screen",
         [](KeptMarksTest& t) { t.edit(t.line_start(5), 0, "x"); }},
        {"a scroll by a line", [](KeptMarksTest& t) { t.top_ += 1; }},
        {"a scroll back", [](KeptMarksTest& t) { t.top_ -= 1; }},
        {"a word added to the dictionary",
         [](KeptMarksTest& t) { t.session_.add_to_dictionary("sta"); }},
        {"a word ignored", [](KeptMarksTest& t) { t.session_.ignore("teh"); }},
        {"two edits between frames",
         [](KeptMarksTest& t) {
             // The revision goes up by two before the next frame, while last_edit describes only
             // the second edit. line_start(3) is read after the first edit and so already counts
             // its four characters.
             t.edit(t.line_start(2), 0, "xat ");
             t.edit(t.line_start(3), 0, "cat ");
         }},
        {"new words in two frames in a row, the worker still busy with the first",
         [](KeptMarksTest& t) {
             t.edit(t.line_start(2), 0, "qqz ");
             // Asks about "qqz"; "zzq" is then typed without waiting for that answer, so a later
             // frame has to pick it up.
             t.frame();
             t.edit(t.line_start(3), 0, "zzq ");
         }},
        {"checking off, an edit, checking on",
         [](KeptMarksTest& t) {
             t.checking_ = false;
             t.frame();
             // Removes the "qqz " typed in the step before, while no marks are being read.
             t.edit(t.line_start(2), 4, "");
             t.frame();
             t.checking_ = true;
         }},
    };
    for (const auto& [step, act] : steps) {
        SCOPED_TRACE(step);
        act(*this);
        settle_frames();
    }
    // Two empty lists would agree in every frame, so some marks must have been compared.
    EXPECT_GT(marked_, 0u) << "the rows held misspellings to compare";
}

} // namespace
} // namespace tovrin::spell
