#pragma once
// What the find bar, its shortcuts and its menu entries do to the find state and the current
// document. Anything the window must show or do afterwards comes back as a FindOutcome.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "find/find_state.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tovrin::find {

// Above this many characters a document is searched on a worker, and searches after edits
// run at most every re_search_interval.
inline constexpr std::uint64_t big_document_chars = 8'388'608;
inline constexpr std::chrono::milliseconds re_search_interval{500};

struct FindContext {
    // The current document and the editor's view of it; both null while it is loading.
    doc::Document* document = nullptr;
    doc::TabView* view = nullptr;
    doc::Instant now;
    // Wakes the window when a worker's answer is there; callable from any thread.
    std::function<void()> wake;
};

struct FindOutcome {
    std::optional<std::string> notice{};
    // The bar should open (a step without a query).
    bool open_bar = false;
};

// Brings the matches up to date for the current document, and takes a worker's answer that
// has arrived (with the step or selection that waited for it).
FindOutcome refresh_matches(FindState& state, const FindContext& context);

// Opens the bar (with the replace row if asked; it is never hidden here) and asks for the
// field's focus; a one-line selection shorter than 200 characters becomes the query.
void open_find(FindState& state, const doc::Document& document, bool with_replace);
// Closes the bar; its matches go at the next refresh.
void close_find(FindState& state);

// After the query or a toggle changed: searches again and selects the first match at or after
// the selection's start, else the first one.
void search_changed(FindState& state, const FindContext& context);

FindOutcome find_step(FindState& state, const FindContext& context, bool forward);
FindOutcome replace_current(FindState& state, const FindContext& context);
FindOutcome replace_all(FindState& state, const FindContext& context);
// Applies a replace all that ran on a worker once it is done; `document_with_id` finds its
// document if it is still open.
FindOutcome take_replace_all(FindState& state,
                             const std::function<doc::Document*(std::uint64_t)>& document_with_id);

// The match the selection covers exactly.
std::optional<text::CharRange> current_match(const FindState& state, const doc::Document& document);

// Beside the find field: the count ("3 of 12", "12", "100000+"), "No results", or what is
// under way; the error is shown instead when there is one.
std::string status_text(const FindState& state, const doc::Document& document);
// How far a replace all on a worker has come, 0 to 1.
std::optional<float> replace_progress(const FindState& state);

} // namespace tovrin::find
