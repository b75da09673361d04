/*
 * Drives the find bar's operations as a frame loop would: a test sets up a document and a query,
 * calls an operation, then checks the selection, status text, notice and document text. The steps
 * of a test share one document, view and search state, and the clock handed to the operations
 * moves only when the test moves it. Small texts are answered within the call, while big ones go
 * to a worker whose answer has to be collected by polling. Separate tests cover the flat copy of
 * the text that workers share.
 */
#include "../support/print_units.h"
#include "find/find_ops.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace tovrin::find {
namespace {

// gtest builds a new fixture for each test, so the search state, selection and clock start from
// their defaults and nothing carries over between tests.
class FindOps : public ::testing::Test {
protected:
    // The view is built from the new document, so the document has to be assigned first. The
    // search state and the clock are left as they were.
    void set_text(std::string text) {
        document_ = doc::Document(1, std::move(text));
        view_ = doc::TabView(document_);
    }

    // Holds pointers to the fixture's document and view but a copy of the time, so a test that
    // advances now_ has to ask for a new context. The wake callback does nothing because the tests
    // poll for a worker's answer.
    FindContext context() {
        return {.document = &document_, .view = &view_, .now = now_, .wake = [] {}};
    }

    // Replaces the options along with the query: a call without options goes back to the defaults,
    // so a plain search after a regex one needs no reset.
    void search_for(std::string query, SearchOptions options = {}) {
        state_.open = true;
        state_.query = std::move(query);
        state_.options = options;
        search_changed(state_, context());
    }

    // Sets both ends directly. The anchor may lie after the head, as in select(4, 0), which stands
    // for a selection made backwards. A negative value would wrap to a huge index in the unsigned
    // cast.
    void select(std::int64_t anchor, std::int64_t head) {
        document_.anchor = text::CharIndex(static_cast<std::uint64_t>(anchor));
        document_.head = text::CharIndex(static_cast<std::uint64_t>(head));
    }

    doc::Selection selection() const { return {document_.anchor, document_.head}; }

    static doc::Selection sel(std::uint64_t anchor, std::uint64_t head) {
        return {text::CharIndex(anchor), text::CharIndex(head)};
    }

    // Frames until a worker's answer has been taken.
    FindOutcome wait_for_worker() {
        // Each pass asks for one answer: the replace's while one is running, otherwise the
        // search's. The outcome returned is that of the last pass, so earlier ones are
        // overwritten, and with no work running it is a default one.
        FindOutcome outcome;
        while (state_.searching || state_.replacing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The lookup ignores the id it is given, since the fixture has a single document.
            outcome = state_.replacing
                          ? take_replace_all(state_, [&](std::uint64_t) { return &document_; })
                          : refresh_matches(state_, context());
        }
        return outcome;
    }

    doc::Document document_{1};
    doc::TabView view_;
    FindState state_;
    // Stepped by hand, so the throttling of repeated searches can be tested without waiting in
    // real time.
    doc::Instant now_{};
};

TEST_F(FindOps, TypingSelectsTheFirstMatchFromTheSelection) {
    set_text("one two one two");
    // The caret is inside the first "two", at 4 to 7, so the search goes on to the one at 12 to
    // 15, which is match 2 of 2.
    select(5, 5);
    search_for("two");
    EXPECT_EQ(selection(), sel(12, 15));
    EXPECT_TRUE(view_.take_reveal_request(document_));
    EXPECT_EQ(status_text(state_, document_), "2 of 2");
    search_for("one");
    EXPECT_EQ(selection(), sel(0, 3)); // none after: the first of the document
    // A query without matches leaves the selection where the last successful search put it.
    search_for("zzz");
    EXPECT_EQ(selection(), sel(0, 3));
    EXPECT_EQ(status_text(state_, document_), "No results");
    // A pattern that doesn't compile shows its error in place of a count, and an empty query shows
    // nothing.
    search_for("(", {.regex = true});
    EXPECT_EQ(status_text(state_, document_), "missing closing parenthesis");
    search_for("");
    EXPECT_EQ(status_text(state_, document_), "");
}

TEST_F(FindOps, CountShowsPlusAtTheLimit) {
    // One character more than the limit, so the search is cut short and the count gets its plus
    // sign.
    set_text(std::string(match_limit + 1, 'a'));
    search_for("a");
    EXPECT_EQ(status_text(state_, document_), "1 of 100000+");
    // The position is shown only while a match is selected. An empty selection at 0 is not the
    // match 0 to 1, so just the count remains.
    select(0, 0);
    EXPECT_EQ(status_text(state_, document_), "100000+");
}

TEST_F(FindOps, StepsWrapWithTheirNotices) {
    set_text("one two one");
    // Set directly, without opening the bar or reporting a change: stepping finds the matches by
    // itself.
    state_.query = "one";
    EXPECT_EQ(find_step(state_, context(), true).notice, std::nullopt);
    EXPECT_EQ(selection(), sel(0, 3));
    EXPECT_EQ(find_step(state_, context(), true).notice, std::nullopt);
    EXPECT_EQ(selection(), sel(8, 11));
    EXPECT_EQ(find_step(state_, context(), true).notice, "Search started again from the other end");
    EXPECT_EQ(selection(), sel(0, 3));
    // Going back from the first match wraps to the last one, with the same notice as wrapping
    // forward.
    EXPECT_EQ(find_step(state_, context(), false).notice,
              "Search started again from the other end");
    EXPECT_EQ(selection(), sel(8, 11));
    EXPECT_EQ(find_step(state_, context(), false).notice, std::nullopt);
    EXPECT_EQ(selection(), sel(0, 3));
}

TEST_F(FindOps, StepOnTheOnlyMatch) {
    set_text("x one y");
    state_.query = "one";
    // The only match is selected already, so a step in either direction ends on it again. The
    // notice differs: it is expected for the backward step and not for the forward one.
    select(2, 5);
    EXPECT_EQ(find_step(state_, context(), true).notice, std::nullopt);
    EXPECT_EQ(selection(), sel(2, 5));
    EXPECT_EQ(find_step(state_, context(), false).notice,
              "Search started again from the other end");
    EXPECT_EQ(selection(), sel(2, 5));
}

TEST_F(FindOps, StepWithoutMatchesOrQuery) {
    set_text("abc");
    // With nothing to look for, the outcome asks for the bar to be opened.
    EXPECT_TRUE(find_step(state_, context(), true).open_bar);
    state_.query = "zzz";
    EXPECT_EQ(find_step(state_, context(), true).notice, "Can't find \"zzz\"");
    // Stepping reports a broken pattern like a query without matches; the compile error itself
    // belongs to the status text.
    state_.query = "(";
    state_.options.regex = true;
    EXPECT_EQ(find_step(state_, context(), true).notice, "Can't find \"(\"");
}

TEST_F(FindOps, OpeningTakesAOneLineSelection) {
    set_text("word\nnext");
    state_.query = "old";
    // The selection 0 to 6 crosses the line break at 4, so the old query stays.
    select(0, 6);
    open_find(state_, document_, false);
    EXPECT_EQ(state_.query, "old");
    EXPECT_TRUE(state_.open && state_.focus_field && !state_.replace_shown);
    // Selected backwards, yet the query becomes "word" as it would from 0 to 4.
    select(4, 0);
    open_find(state_, document_, true);
    EXPECT_EQ(state_.query, "word");
    EXPECT_TRUE(state_.replace_shown);
    // Opening for find alone does not hide a replace field that is already shown.
    open_find(state_, document_, false);
    EXPECT_TRUE(state_.replace_shown);
}

TEST_F(FindOps, ReplaceSelectsFirstThenReplacesEach) {
    set_text("a b a");
    state_.query = "a";
    state_.replacement = "X";
    state_.open = true;
    // The empty selection at 0 is no match, so the first call selects the match and changes
    // nothing. The next one replaces it and moves on to the match at 4.
    replace_current(state_, context());
    EXPECT_EQ(document_.text().to_string(), "a b a");
    EXPECT_EQ(selection(), sel(0, 1));
    replace_current(state_, context());
    EXPECT_EQ(document_.text().to_string(), "X b a");
    EXPECT_EQ(selection(), sel(4, 5));
    // The last match is replaced even though the notice says there is nothing more to find: it is
    // about the search for the next match.
    EXPECT_EQ(replace_current(state_, context()).notice, "Can't find \"a\"");
    EXPECT_EQ(document_.text().to_string(), "X b X");
    // Each single replacement is its own undo step, so only the last one is taken back.
    document_.undo();
    EXPECT_EQ(document_.text().to_string(), "X b a");
}

TEST_F(FindOps, ReplaceCurrentExpandsTheGroupsOfItsOwnMatch) {
    set_text("k1 k2");
    state_ = {.query = "k(\\d)", .replacement = "<$1>", .options = {.regex = true}, .open = true};
    // Selects "k2", so $1 has to be 2. Taking the groups from the first match in the text would
    // give 1.
    select(3, 5);
    replace_current(state_, context());
    EXPECT_EQ(document_.text().to_string(), "k1 <2>");
}

TEST_F(FindOps, ReplaceAllIsOneUndoStep) {
    set_text("zz ab ab");
    // Typed just before the replace, to show that undoing the replace leaves the "!" in place and
    // so doesn't take the typing with it.
    document_.replace(text::CharIndex(8), text::CharIndex(8), "!", doc::EditKind::Typing);
    state_ = {.query = "(a)b", .replacement = "$1-$1", .options = {.regex = true}, .open = true};
    EXPECT_EQ(replace_all(state_, context()).notice, "Replaced 2 matches");
    EXPECT_EQ(document_.text().to_string(), "zz a-a a-a!");
    EXPECT_EQ(selection(), sel(3, 3)); // the first match's start, before the old caret
    // The change covers one stretch from the first match to the end of the last, 3 to 8, which is
    // 5 characters removed, including the space between the matches.
    EXPECT_EQ(document_.last_change()->pos, text::CharIndex(3));
    EXPECT_EQ(document_.last_change()->removed, text::CharDelta(5));
    document_.undo();
    EXPECT_EQ(document_.text().to_string(), "zz ab ab!");
    // Without regex the replacement still in the state, $1-$1, is inserted as it stands. The caret
    // at 1 lies before the match at 7, so it doesn't move.
    state_.options.regex = false;
    state_.query = "b!";
    select(1, 1);
    EXPECT_EQ(replace_all(state_, context()).notice, "Replaced 1 match");
    EXPECT_EQ(document_.text().to_string(), "zz ab a$1-$1");
    EXPECT_EQ(selection(), sel(1, 1));
    state_.query = "q";
    EXPECT_EQ(replace_all(state_, context()).notice, "Can't find \"q\"");
    // Unlike a step, replace all gives no notice for a pattern that doesn't compile.
    state_.query = "(";
    state_.options.regex = true;
    EXPECT_EQ(replace_all(state_, context()).notice, std::nullopt);
}

TEST_F(FindOps, ClosedBarDropsTheMatches) {
    set_text("a a");
    search_for("a");
    close_find(state_);
    // The matches and the cached text are checked after a refresh that sees the bar closed.
    refresh_matches(state_, context());
    EXPECT_TRUE(state_.matches.empty());
    EXPECT_FALSE(state_.text_cache);
    EXPECT_EQ(find_step(state_, context(), true).notice,
              std::nullopt); // the last query still works
    EXPECT_EQ(selection(), sel(2, 3));
}

TEST_F(FindOps, BigDocumentsAreSearchedOnAWorkerAndThrottled) {
    std::string text(big_document_chars + 10, 'x');
    text.replace(100, 6, "needle");
    set_text(std::move(text));
    search_for("needle");
    EXPECT_EQ(status_text(state_, document_), "Searching...");
    wait_for_worker();
    EXPECT_EQ(state_.matches,
              (std::vector<text::CharRange>{{text::CharIndex(100), text::CharIndex(106)}}));
    EXPECT_EQ(selection(), sel(100, 106)); // the incremental search waited for its matches

    document_.replace(text::CharIndex(0), text::CharIndex(0), "needle", doc::EditKind::Typing);
    // Less than the search interval has passed since the last search, so the edit is only noted as
    // pending and no worker starts until the clock moves on.
    now_ += std::chrono::milliseconds(100);
    refresh_matches(state_, context());
    EXPECT_TRUE(state_.pending);
    EXPECT_FALSE(state_.searching);
    now_ += re_search_interval;
    refresh_matches(state_, context());
    wait_for_worker();
    EXPECT_EQ(state_.matches.size(), 2u);
}

TEST_F(FindOps, SearchesOfABigTextShareOneFlatCopyAndAnEditLetsTheOldOneGo) {
    std::string text(big_document_chars + 10, 'x');
    text.replace(100, 6, "needle");
    set_text(std::move(text));
    search_for("n");
    // Kept only to compare addresses. It owns nothing and must not be dereferenced once the state
    // lets go of the object.
    const SharedFlattening* flattening = state_.flattening.get();
    ASSERT_NE(flattening, nullptr);
    search_for("needle"); // typed on before the first answer was taken
    EXPECT_EQ(state_.flattening.get(), flattening);
    wait_for_worker();
    EXPECT_EQ(state_.matches.size(), 1u);
    ASSERT_TRUE(state_.text_cache);
    // Once an answer is taken, the state holds the flat text as its cache and no longer needs the
    // shared object.
    EXPECT_FALSE(state_.flattening);
    search_for("needl");
    EXPECT_FALSE(state_.flattening) << "searched in the cache";
    wait_for_worker();

    document_.replace(text::CharIndex(0), text::CharIndex(0), "needle", doc::EditKind::Typing);
    // Moves past the throttle, so the refresh starts a search right away. The cache is of the old
    // revision and is dropped for a new flattening.
    now_ += re_search_interval;
    refresh_matches(state_, context());
    EXPECT_FALSE(state_.text_cache);
    ASSERT_TRUE(state_.flattening);
    EXPECT_EQ(state_.flattening->revision(), document_.revision());
    wait_for_worker();
    EXPECT_EQ(state_.matches.size(), 2u);
    ASSERT_TRUE(state_.text_cache);
    EXPECT_EQ(state_.text_cache->revision, document_.revision());
}

TEST(SharedFlatteningTest, WorkersAskingTogetherGetTheOneCopy) {
    SharedFlattening flattening(3, 9, text::TextBuffer(std::string(100'000, 'q') + "\nend"));
    FlatText other;
    std::thread worker([&] { other = flattening.flat(); });
    const FlatText flat = flattening.flat();
    worker.join();
    // Compares the pointers, so both callers must hold the same string and not just equal ones.
    // The worker's result is read after the join, which makes the access free of a race.
    EXPECT_EQ(flat.text, other.text);
    EXPECT_EQ(*flat.text, std::string(100'000, 'q') + "\nend");
    EXPECT_EQ(flat.doc_id, 3u);
    EXPECT_EQ(flat.revision, 9u);
}

TEST(SharedFlatteningTest, TheCopiesOfEarlierRevisionsGoBeforeTheNewOneIsMade) {
    auto first = std::make_shared<SharedFlattening>(3, 1, text::TextBuffer("one"));
    // The FlatText returned here is a temporary, so after this statement the text is kept alive by
    // the flattening alone. The weak pointers watch it without keeping it.
    const std::weak_ptr<const std::string> first_text = first->flat().text;
    auto cached = std::make_shared<const std::string>("cached");
    const std::weak_ptr<const std::string> cached_text = cached;
    // Both are moved in, leaving the new flattening as their only owner. A copy kept here would
    // hold the cached string alive and fail the checks below.
    auto second = std::make_shared<SharedFlattening>(3, 2, text::TextBuffer("two"),
                                                     std::move(cached), std::move(first));
    EXPECT_FALSE(first_text.expired()) << "kept until a worker needs the new copy";
    EXPECT_EQ(*second->flat().text, "two");
    EXPECT_TRUE(first_text.expired());
    EXPECT_TRUE(cached_text.expired());

    // A worker of a revision let go of before it came to flatten gets no text to search.
    auto late = std::make_shared<SharedFlattening>(3, 3, text::TextBuffer("three"));
    SharedFlattening fourth(3, 4, text::TextBuffer("four"), nullptr, late);
    // Has to run before late is asked: making the fourth copy is what shuts the earlier one, even
    // though the test still holds a pointer to it.
    fourth.flat();
    EXPECT_EQ(late->flat().text, nullptr);
}

TEST_F(FindOps, BigReplaceAllRunsOnAWorkerAsOneUndoStep) {
    std::string text(big_document_chars + 10, 'x');
    text.replace(10, 3, "abc");
    text.replace(big_document_chars, 3, "abc");
    set_text(text);
    state_ = {.query = "b", .replacement = "BB", .open = true};
    // The call only starts the worker, so it has no notice yet. The count comes with the outcome
    // that takes the answer.
    EXPECT_EQ(replace_all(state_, context()).notice, std::nullopt);
    EXPECT_TRUE(replace_progress(state_));
    EXPECT_EQ(wait_for_worker().notice, "Replaced 2 matches");
    // Each of the two matches grows from one character to two, hence two characters more.
    EXPECT_EQ(document_.text().char_count(), text::CharIndex(text.size() + 2));
    document_.undo();
    EXPECT_EQ(document_.text().to_string(), text);
}

TEST_F(FindOps, BigReplaceAllAfterAnEditReplacesNothing) {
    set_text(std::string(big_document_chars + 10, 'x'));
    state_ = {.query = "x", .replacement = "y", .open = true};
    replace_all(state_, context());
    // Edited before the answer is taken, so the plan no longer fits the document. Only the typed
    // "z" is added: 10 extra characters become 11.
    document_.replace(text::CharIndex(0), text::CharIndex(0), "z", doc::EditKind::Typing);
    EXPECT_EQ(wait_for_worker().notice,
              "The text changed while Replace all ran, so nothing was replaced.");
    EXPECT_EQ(document_.text().char_count(), text::CharIndex(big_document_chars + 11));

    // The search of the changed text lets go of the text the replace was to read.
    replace_all(state_, context());
    document_.replace(text::CharIndex(0), text::CharIndex(0), "z", doc::EditKind::Typing);
    refresh_matches(state_, context());
    // Waits for the replace alone. wait_for_worker would go on to a search still running, and its
    // outcome would overwrite the notice checked here.
    FindOutcome outcome;
    while (state_.replacing) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        outcome = take_replace_all(state_, [&](std::uint64_t) { return &document_; });
    }
    EXPECT_EQ(outcome.notice, "The text changed while Replace all ran, so nothing was replaced.");
}

} // namespace
} // namespace tovrin::find
