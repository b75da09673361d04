// Replacing the current match, and every match at once as one undo step.

#include "find/find_ops.h"
#include "find/search_support.h"
#include "text/utf8.h"

#include <algorithm>

namespace tovrin::find {
namespace {

std::string replaced_notice(std::size_t count) {
    return "Replaced " + std::to_string(count) + (count == 1 ? " match" : " matches");
}

// The replacement of `match`, with its own groups in regex mode. Only regex mode needs the
// flat text, which a big document may not have at hand.
std::string replacement_for(FindState& state, const doc::Document& document,
                            text::CharRange match) {
    if (!state.options.regex) {
        return state.replacement;
    }
    std::expected<Regex, std::string> regex = build_pattern(state.query, state.options);
    // A query that does not compile has no groups to fill in, so the typed text goes in as it
    // stands, without unescaping.
    if (!regex) {
        return state.replacement;
    }
    const Replacement replacement(state.replacement, true);
    const std::string& text = *flat_text(state, document).text;
    std::string out;
    // A match is kept only as a character range, without its groups, so the pattern runs once more
    // at the byte offset of the match's start to fill them in.
    Matcher matcher(std::move(*regex));
    matcher.match_at(text, text::utf8::byte_offset(text, match.start),
                     [&](const Match& found) { replacement.append(found, out); });
    return out;
}

// Writes the whole plan as a single edit: the stretch from `start` to `end` is swapped for
// `plan.text`, in which the replacements are already made. Closing the history on both sides keeps
// that edit from joining a neighbouring one, so one undo takes back every replacement.
FindOutcome apply_plan(doc::Document& document, const ReplaceAllPlan& plan) {
    // Text before the stretch does not change, so an index no greater than its start still fits
    // the new text. With a stretch starting at 20, a head at 50 moves to 20 and a head at 5 stays.
    const text::CharIndex caret = std::min(plan.stretch.start, document.head);
    document.close_history();
    document.replace(plan.stretch.start, plan.stretch.end, plan.text, doc::EditKind::Other,
                     doc::Selection{caret, caret});
    document.close_history();
    return {.notice = replaced_notice(plan.count)};
}

} // namespace

// The matches are refreshed before the edit, so that the current one fits the present text, and
// again after it, since the edit shifts what follows. The step at the end runs even when nothing
// was replaced, as when a search is still under way.
FindOutcome replace_current(FindState& state, const FindContext& context) {
    refresh_matches(state, context);
    doc::Document* document = context.document;
    if (document != nullptr && !state.searching) {
        if (const std::optional<text::CharRange> match = current_match(state, *document)) {
            const std::string text = replacement_for(state, *document, *match);
            document->replace(match->start, match->end, text, doc::EditKind::Other);
            document->close_history();
            refresh_matches(state, context);
        }
    }
    return find_step(state, context, true);
}

// A small document is searched and changed within this call. A big one goes to a worker, the
// outcome here is empty, and `take_replace_all` applies the result later. While `state.replacing`
// is set, another request does nothing.
FindOutcome replace_all(FindState& state, const FindContext& context) {
    doc::Document* document = context.document;
    if (document == nullptr || state.replacing) {
        return {};
    }
    std::expected<Regex, std::string> regex = build_pattern(state.query, state.options);
    if (!regex) {
        return {};
    }
    Replacement replacement(state.replacement, state.options.regex);
    if (is_big(*document)) {
        // The id and revision travel with the job, so that `take_replace_all` can find the
        // document again and refuse a plan made from older text.
        state.replacing = start_replace_all(std::move(*regex), std::move(replacement),
                                            snapshot_for_worker(state, *document),
                                            document->doc_id(), document->revision(),
                                            document->text().byte_count().value, context.wake);
        return {};
    }
    Matcher matcher(std::move(*regex));
    // The plan is complete before the document is touched, so a search that runs out of its time
    // budget leaves the text unchanged.
    const auto plan = plan_replace_all(matcher, *flat_text(state, *document).text, replacement,
                                       std::chrono::steady_clock::now() + frame_search_budget);
    if (!plan) {
        return {.notice = plan.error()};
    }
    if (plan->count == 0) {
        return {.notice = cant_find_notice(state)};
    }
    return apply_plan(*document, *plan);
}

// Meant to be called repeatedly: the outcome is empty until the worker has answered or is known to
// be lost.
FindOutcome take_replace_all(FindState& state,
                             const std::function<doc::Document*(std::uint64_t)>& document_with_id) {
    if (!state.replacing) {
        return {};
    }
    std::optional<ReplaceAllResult> result = state.replacing->result.try_receive();
    if (!result && state.replacing->result.abandoned()) {
        result = ReplaceAllResult{std::unexpected(std::string(worker_lost_text))};
    }
    if (!result) {
        return {};
    }
    // Cleared before any of the returns below, so that a failed or outdated run does not block the
    // next `replace_all`.
    const BackgroundReplace finished = std::move(*state.replacing);
    state.replacing.reset();
    doc::Document* document = document_with_id(finished.doc_id);
    // A search of the changed text may have stopped this one before it read anything.
    if (document != nullptr && document->revision() != finished.revision) {
        return {.notice = "The text changed while Replace all ran, so nothing was replaced."};
    }
    if (!result->plan) {
        return {.notice = result->plan.error()};
    }
    if (result->plan->count == 0) {
        return {.notice = cant_find_notice(state)};
    }
    // Checked only now, so that an error or a missing match is still reported when the document is
    // gone; only applying the plan needs it.
    if (document == nullptr) {
        return {};
    }
    return apply_plan(*document, *result->plan);
}

} // namespace tovrin::find
