// Opening the bar, stepping through the matches, and what the bar says about them.

#include "find/find_ops.h"
#include "find/search_support.h"

#include <algorithm>

namespace tovrin::find {
namespace {

// Inclusive limit: a selection of length 199 still becomes the query, while one of 200 leaves the
// earlier query in place.
constexpr std::uint64_t longest_query_from_selection = 199;

constexpr std::string_view wrapped_notice = "Search started again from the other end";

// The match at this index of the sorted list, if any.
std::optional<std::size_t> index_of(const FindState& state, text::CharRange range) {
    // The binary search relies on matches being sorted by start, then end. It yields the first
    // match not before the range, which may be a different one: with matches 2-5 and 8-11, the
    // range 8-9 lands on 8-11, so the equality check below rejects it.
    const auto found =
        std::ranges::lower_bound(state.matches, range, [](text::CharRange a, text::CharRange b) {
            return a.start != b.start ? a.start < b.start : a.end < b.end;
        });
    if (found == state.matches.end() || *found != range) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - state.matches.begin());
}

// The head may lie before the anchor, so the two are ordered here; callers can count on start <=
// end, with equality meaning no selection.
text::CharRange selection_of(const doc::Document& document) {
    return {std::min(document.anchor, document.head), std::max(document.anchor, document.head)};
}

} // namespace

void open_find(FindState& state, const doc::Document& document, bool with_replace) {
    state.open = true;
    // Opening without replace keeps the replace part shown if it already was.
    state.replace_shown = state.replace_shown || with_replace;
    state.focus_field = true;
    const text::CharRange selection = selection_of(document);
    // The length is tested first, so the text of a long selection is never copied out.
    if (selection.start != selection.end &&
        (selection.end - selection.start).value <=
            static_cast<std::int64_t>(longest_query_from_selection)) {
        std::string selected = document.selected_text();
        if (selected.find('\n') == std::string::npos) {
            state.query = std::move(selected);
        }
    }
}

void close_find(FindState& state) {
    state.open = false;
}

FindOutcome find_step(FindState& state, const FindContext& context, bool forward) {
    if (state.query.empty()) {
        return {.open_bar = true};
    }
    // The refresh runs with open set, and the earlier value is then put back, so stepping with the
    // bar closed leaves it closed.
    const bool was_open = std::exchange(state.open, true);
    refresh_matches(state, context);
    state.open = was_open;
    doc::Document* document = context.document;
    if (document == nullptr) {
        return {};
    }
    // Tested before the empty list, so that a search still running is not reported as finding
    // nothing; only the direction is kept for later.
    if (state.searching) {
        state.step_on_arrival = forward;
        return {};
    }
    if (state.matches.empty()) {
        return {.notice = cant_find_notice(state)};
    }
    const text::CharRange selection = selection_of(*document);
    FindOutcome outcome;
    text::CharRange chosen;
    if (forward) {
        // Searching from the selection's end skips the selected match: with 2-5 selected and
        // matches 2-5 and 8-11, the first start at or after 5 is 8.
        const auto next =
            std::ranges::lower_bound(state.matches, selection.end, {}, &text::CharRange::start);
        if (next != state.matches.end()) {
            chosen = *next;
        } else {
            chosen = state.matches.front();
            // Wrapping came back to the match already selected, so there is no move to make and no
            // notice to give.
            if (chosen == selection) {
                return {};
            }
            outcome.notice = std::string(wrapped_notice);
        }
    } else {
        // The last match that ends at or before the selection's start; ends ascend with starts.
        const auto after =
            std::ranges::upper_bound(state.matches, selection.start, {}, &text::CharRange::end);
        // With 8-11 selected, the first end beyond 8 is 11, and the match before that one, 2-5, is
        // chosen. If even the first match ends beyond the selection's start, the step wraps to the
        // last.
        if (after != state.matches.begin()) {
            chosen = *std::prev(after);
        } else {
            chosen = state.matches.back();
            outcome.notice = std::string(wrapped_notice);
        }
    }
    // A context that carries a document must carry a view too.
    select_match(*document, *context.view, chosen);
    return outcome;
}

std::optional<text::CharRange> current_match(const FindState& state,
                                             const doc::Document& document) {
    const text::CharRange selection = selection_of(document);
    if (index_of(state, selection)) {
        return selection;
    }
    return std::nullopt;
}

std::string status_text(const FindState& state, const doc::Document& document) {
    if (state.replacing) {
        // The cast truncates, so 0.999 shows as 99%; a total of zero bytes shows as 0%.
        const int percent = static_cast<int>(replace_progress(state).value_or(0) * 100);
        return "Replacing... " + std::to_string(percent) + "%";
    }
    if (state.error) {
        return *state.error;
    }
    if (state.query.empty()) {
        return {};
    }
    if (state.searching) {
        return "Searching...";
    }
    if (state.matches.empty()) {
        return "No results";
    }
    std::string text;
    // The index counts from zero, so index 2 of 12 matches reads "3 of 12"; when the selection is
    // no match, only "12" is shown.
    if (const auto index = index_of(state, selection_of(document))) {
        text = std::to_string(*index + 1) + " of ";
    }
    text += std::to_string(state.matches.size());
    if (state.matches.size() >= match_limit) {
        text += '+';
    }
    return text;
}

std::optional<float> replace_progress(const FindState& state) {
    // A total of zero would otherwise be a divisor below.
    if (!state.replacing || state.replacing->total_bytes == 0) {
        return std::nullopt;
    }
    // Relaxed order is enough, as the count only feeds this ratio and guards no other data.
    const double scanned =
        static_cast<double>(state.replacing->scanned->load(std::memory_order_relaxed));
    return static_cast<float>(scanned / static_cast<double>(state.replacing->total_bytes));
}

} // namespace tovrin::find
