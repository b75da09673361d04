/*
 * Runs searches and replace-alls on lower-priority workers and supplies the flat text they scan. A
 * worker first turns its snapshot into one string, waiting if another worker is already flattening
 * it, then scans it and sends a single message with the result or an error. Flattenings are
 * chained from newer to older, each behind its own mutex. A search shares a stop flag with its
 * caller, a replace-all a count of the bytes scanned.
 */
#include "find/background.h"

#include "platform/worker.h"

namespace tovrin::find {
namespace {

// Below this a text is given back in a moment on any thread.
constexpr std::size_t release_off_thread_bytes = 16 * 1024 * 1024;

FlatText flatten(TextSnapshot text) {
    if (auto* flat = std::get_if<FlatText>(&text)) {
        return std::move(*flat);
    }
    return std::get<std::shared_ptr<SharedFlattening>>(text)->flat();
}

// The deadline counts from this call. The workers make it after flattening, so time spent
// flattening, or waiting for it, is not charged to the search.
SearchLimit worker_limit(const std::atomic<bool>* stop = nullptr) {
    return {std::chrono::steady_clock::now() + worker_search_budget, stop};
}

// A worker's failure of any kind, even running out of memory or no thread to run on, becomes
// its message.
template <typename Message, typename Work>
platform::Worker<Message> start_worker(Work work, std::function<void()> wake) {
    return *platform::start_worker<Message>(
        std::move(work),
        [](std::string failure) { return Message{std::unexpected(std::move(failure))}; },
        {.priority = platform::WorkerPriority::Lower,
         .no_thread = platform::WhenNoThread::SendsFailure,
         .wake = std::move(wake)});
}

} // namespace

// The first call flattens and clears rope_; later calls hand out another owner of the same string.
// After let_go both are empty and the returned text is null.
FlatText SharedFlattening::flat() {
    const std::lock_guard lock(mutex_);
    if (rope_) {
        replaced_text_.reset();
        if (replaced_) {
            // Takes the older one's mutex while holding this one. Locks are taken from newer to
            // older, so keep that order to avoid a deadlock.
            replaced_->let_go();
            replaced_.reset();
        }
        text_ = std::make_shared<const std::string>(rope_->to_string());
        rope_.reset();
    }
    return {.doc_id = doc_id_, .revision = revision_, .text = text_};
}

void SharedFlattening::let_go() {
    const std::lock_guard lock(mutex_);
    // One never flattened still holds what it was to replace, which may be under way itself.
    if (replaced_) {
        replaced_->let_go();
        replaced_.reset();
    }
    rope_.reset();
    text_.reset();
    replaced_text_.reset();
}

void release_off_thread(std::shared_ptr<const void> held, std::size_t bytes) {
    if (!held || bytes < release_off_thread_bytes) {
        return;
    }
    // With no thread it goes here and now, which only costs time.
    if (auto thread =
            platform::start_worker_thread([held = std::move(held)]() mutable { held.reset(); },
                                          platform::WorkerPriority::Lower)) {
        thread->detach();
    }
}

BackgroundSearch start_search(Regex regex, TextSnapshot text, std::function<void()> wake) {
    // Owned by both sides, so the worker can still read it after the caller has dropped the
    // search.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto work = [regex = std::move(regex), text = std::move(text), stop]() mutable -> SearchResult {
        FlatText flat = flatten(std::move(text));
        // A later revision's flattening has let go of this text, so the search ends as if it had
        // been stopped.
        if (!flat.text) {
            return {std::unexpected(std::string(search_stopped_text)), {}};
        }
        Matcher matcher(std::move(regex));
        auto matches = find_matches(matcher, *flat.text, match_limit, worker_limit(stop.get()));
        // The text goes back even when the search failed, so the caller can keep the flat copy.
        return {std::move(matches), std::move(flat)};
    };
    return {.result = start_worker<SearchResult>(std::move(work), std::move(wake)),
            .stop = std::move(stop)};
}

BackgroundReplace start_replace_all(Regex regex, Replacement replacement, TextSnapshot text,
                                    std::uint64_t doc_id, std::uint64_t revision,
                                    std::size_t total_bytes, std::function<void()> wake) {
    auto scanned = std::make_shared<std::atomic<std::size_t>>(0);
    auto work = [regex = std::move(regex), replacement = std::move(replacement),
                 text = std::move(text), scanned]() mutable -> ReplaceAllResult {
        const FlatText flat = flatten(std::move(text));
        if (!flat.text) {
            return {std::unexpected(std::string(search_stopped_text))};
        }
        Matcher matcher(std::move(regex));
        // No stop flag is passed: only the deadline cuts a replace-all short.
        return {plan_replace_all(matcher, *flat.text, replacement, worker_limit(), scanned.get())};
    };
    return {.doc_id = doc_id,
            .revision = revision,
            .result = start_worker<ReplaceAllResult>(std::move(work), std::move(wake)),
            .scanned = scanned,
            .total_bytes = total_bytes};
}

} // namespace tovrin::find
