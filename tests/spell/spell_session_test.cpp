#include "../support/word_list_checker.h"
#include "spell/spell_session.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tovrin::spell {
namespace {

using namespace std::chrono_literals;
using test_support::WordListChecker;

class SpellSessionTest : public ::testing::Test {
protected:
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
                                               text::CharIndex from, text::CharIndex to) {
        for (int i = 0; i < 2000; ++i) {
            session.begin_frame();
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
    session.begin_frame();
    EXPECT_TRUE(session.misspelled(text, text::CharIndex(), text.char_count()).empty())
        << "nothing is known before the worker answered";
    session.end_frame(text);

    const std::vector<text::CharRange> found =
        settle(session, text, text::CharIndex(), text.char_count());
    EXPECT_EQ(found, (std::vector{range(8, 11), range(15, 18), range(24, 27)}));
    EXPECT_EQ(session.known("teh"), false);
    EXPECT_EQ(session.known("cat"), true);
    EXPECT_EQ(log_->count(), 6u) << "each distinct word once";

    // A part of the text: only the words that reach into it, the cache answering at once.
    session.begin_frame();
    EXPECT_EQ(session.misspelled(text, text::CharIndex(9), text::CharIndex(16)),
              (std::vector{range(8, 11), range(15, 18)}));
    session.end_frame(text);
    EXPECT_EQ(log_->count(), 6u);
}

TEST_F(SpellSessionTest, ChecksTheMarginButNothingBeyondIt) {
    SpellSession session = make_session();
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
    text.insert(text::CharIndex(), "cat cat ");
    session.begin_frame();
    EXPECT_EQ(session.misspelled(text, text::CharIndex(), text.char_count()),
              std::vector{range(8, 11)});
    session.end_frame(text);
    text.remove(text::CharIndex(8), text::CharIndex(12));
    session.begin_frame();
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
    session.begin_frame();
    EXPECT_TRUE(session.misspelled(text, text::CharIndex(), text.char_count()).empty());
    session.end_frame(text);
    settle(session, text, text::CharIndex(), text.char_count());
    const std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->added, std::vector<std::string>{"teh"});
}

TEST_F(SpellSessionTest, WithoutACheckerNothingIsMarkedAndNoWorkerStartsAgain) {
    SpellSession session = make_session(false);
    const text::TextBuffer text("teh cat");
    EXPECT_TRUE(settle(session, text, text::CharIndex(), text.char_count()).empty());
    EXPECT_FALSE(session.available());
    const int woken = wakes_;
    session.begin_frame();
    session.misspelled(text, text::CharIndex(), text.char_count());
    session.end_frame(text);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(wakes_, woken);

    SpellSession none({}, [] {});
    EXPECT_FALSE(none.available());
}

} // namespace
} // namespace tovrin::spell
