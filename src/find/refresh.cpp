// Keeping the matches current: in the frame for ordinary documents, on a worker for big ones.

#include "find/find_ops.h"
#include "find/search_support.h"

#include <algorithm>

namespace tovrin::find {
namespace {

// same_search ignores ran_at, so two keys made at different times still compare equal.
SearchKey key_for(const FindState& state, const doc::Document& document, doc::Instant now) {
    return {.doc_id = document.doc_id(),
            .revision = document.revision(),
            .query = state.query,
            .options = state.options,
            .ran_at = now};
}

// A search nobody waits for any more ends at once. Its answer, if it has come, may hold the
// last copy of a big text, which is let go of elsewhere.
void drop_search(FindState& state) {
    if (!state.searching) {
        return;
    }
    // The flag is raised before looking for an answer, so a search still running ends at its next
    // limit check. A worker still flattening finishes that first, as the flag is read only while
    // scanning.
    state.searching->stop->store(true, std::memory_order_relaxed);
    if (std::optional<SearchResult> unread = state.searching->result.try_receive(); unread) {
        const std::size_t bytes = unread->text.text ? unread->text.text->size() : 0;
        release_off_thread(std::move(unread->text.text), bytes);
    }
    state.searching.reset();
}

void forget_search(FindState& state) {
    state.matches.clear();
    state.key.reset();
    release_text_cache(state);
    drop_search(state);
    state.select_on_arrival = false;
}

// True for an edit alone. A new query, option or document makes it false, so those searches are
// not put off by the interval.
bool only_revision_differs(const SearchKey& last, const SearchKey& current) {
    return last.doc_id == current.doc_id && last.revision != current.revision &&
           last.query == current.query && last.options == current.options;
}

void select_first_from_caret(const FindState& state, doc::Document& document, doc::TabView& view) {
    if (state.matches.empty()) {
        return;
    }
    // Starting from the lower end of the selection means a match that is already selected is found
    // again instead of skipped.
    const text::CharIndex from = std::min(document.anchor, document.head);
    // Needs the matches sorted by start. With matches at 5 and 20, a caret at 12 selects the one
    // at 20, and a caret at 30 wraps round to 5.
    const auto after = std::ranges::lower_bound(state.matches, from, {}, &text::CharRange::start);
    select_match(document, view, after == state.matches.end() ? state.matches.front() : *after);
}

void start_background_search(FindState& state, const doc::Document& document, Regex regex,
                             const FindContext& context) {
    state.searching =
        start_search(std::move(regex), snapshot_for_worker(state, document), context.wake);
}

// A worker's matches, if they are there and still for the search the state asks for.
FindOutcome take_background_search(FindState& state, const FindContext& context) {
    if (!state.searching) {
        return {};
    }
    std::optional<SearchResult> result = state.searching->result.try_receive();
    // A worker that ended without a message would otherwise leave the search waiting for good, so
    // its loss is turned into an ordinary error.
    if (!result && state.searching->result.abandoned()) {
        result = SearchResult{std::unexpected(std::string(worker_lost_text)), {}};
    }
    if (!result) {
        return {};
    }
    state.searching.reset();
    if (result->matches) {
        state.matches = std::move(*result->matches);
    } else {
        state.error = std::move(result->matches.error());
    }
    // Kept after a failed search too, so the next one need not flatten the text again. A lost
    // worker brings none.
    if (result->text.text) {
        keep_text_cache(state, std::move(result->text));
    }
    // Each wish is cleared as it is read, so it is carried out once. The selection comes before
    // the step, which then starts from it.
    if (std::exchange(state.select_on_arrival, false)) {
        select_first_from_caret(state, *context.document, *context.view);
    }
    if (const std::optional<bool> forward = std::exchange(state.step_on_arrival, std::nullopt)) {
        return find_step(state, context, *forward);
    }
    return {};
}

} // namespace

// Called repeatedly, this either polls the worker for an unchanged key, puts the search off, or
// starts afresh. Small documents are searched before it returns; big ones get their matches from a
// later call.
FindOutcome refresh_matches(FindState& state, const FindContext& context) {
    doc::Document* document = context.document;
    // A step waiting for its answer keeps the search alive even with the bar closed.
    if ((!state.open && !state.step_on_arrival) || document == nullptr) {
        forget_search(state);
        state.step_on_arrival.reset();
        return {};
    }
    const SearchKey current = key_for(state, *document, context.now);
    if (state.key && state.key->same_search(current)) {
        return take_background_search(state, context);
    }
    // The last key is left as it is, so each refresh tests again. After a search at 0 ms, an edit
    // seen at 200 ms waits and keeps the old matches; a refresh at 500 ms searches.
    if (state.key && only_revision_differs(*state.key, current) && is_big(*document) &&
        context.now - state.key->ran_at < re_search_interval) {
        state.pending = true;
        return {};
    }
    // Stored before the outcome is known, so an empty query or a bad pattern is not tried again at
    // each refresh.
    state.key = current;
    state.matches.clear();
    state.error.reset();
    drop_search(state);
    if (state.query.empty()) {
        return {};
    }
    std::expected<Regex, std::string> regex = build_pattern(state.query, state.options);
    if (!regex) {
        state.error = std::move(regex.error());
        return {};
    }
    if (is_big(*document)) {
        start_background_search(state, *document, std::move(*regex), context);
        return {};
    }
    const FlatText& flat = flat_text(state, *document);
    Matcher matcher(std::move(*regex));
    // There is no stop flag, because the frame itself waits here; only the frame budget ends the
    // search.
    auto matches = find_matches(matcher, *flat.text, match_limit,
                                std::chrono::steady_clock::now() + frame_search_budget);
    if (matches) {
        state.matches = std::move(*matches);
    } else {
        state.error = std::move(matches.error());
    }
    return {};
}

void search_changed(FindState& state, const FindContext& context) {
    // Without a key the refresh can neither reuse the old matches nor put the search off. It also
    // cannot reach a worker's answer, so the outcome ignored below is empty.
    state.key.reset();
    refresh_matches(state, context);
    if (context.document == nullptr) {
        return;
    }
    // A big document has no matches yet, so the selection is left for take_background_search to
    // make.
    if (state.searching) {
        state.select_on_arrival = true;
    } else {
        select_first_from_caret(state, *context.document, *context.view);
    }
}

} // namespace tovrin::find
