#include "find/background.h"

#include "platform/platform.h"

#include <system_error>
#include <thread>

namespace tovrin::find {
namespace {

FlatText flatten(TextSnapshot text, std::uint64_t doc_id, std::uint64_t revision) {
    if (auto* flat = std::get_if<FlatText>(&text)) {
        return std::move(*flat);
    }
    return {.doc_id = doc_id,
            .revision = revision,
            .text = std::make_shared<const std::string>(std::get<TextBuffer>(text).to_string())};
}

SearchDeadline worker_deadline() {
    return std::chrono::steady_clock::now() + worker_search_budget;
}

// A worker's failure of any kind, even running out of memory, becomes its message.
template <typename Work>
auto run_caught(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const std::exception& failure) {
        return {std::unexpected(std::string(failure.what()))};
    }
}

template <typename Message, typename Work>
OneshotReceiver<Message> start_worker(Work work, std::function<void()> wake) {
    auto [sender, receiver] = make_oneshot<Message>();
    try {
        std::thread([sender = std::move(sender), work = std::move(work),
                     wake = std::move(wake)]() mutable {
            platform::lower_thread_priority();
            sender.send(run_caught(work), wake);
        }).detach();
    } catch (const std::system_error& failure) {
        // No thread: the answer is the failure, there at once.
        auto [failed_sender, failed_receiver] = make_oneshot<Message>();
        failed_sender.send(Message{std::unexpected(std::string(failure.what()))});
        return std::move(failed_receiver);
    }
    return std::move(receiver);
}

} // namespace

OneshotReceiver<SearchResult> start_search(Regex regex, TextSnapshot text, std::uint64_t doc_id,
                                           std::uint64_t revision, std::function<void()> wake) {
    auto work = [regex = std::move(regex), text = std::move(text), doc_id,
                 revision]() mutable -> SearchResult {
        FlatText flat = flatten(std::move(text), doc_id, revision);
        Matcher matcher(std::move(regex));
        auto matches = find_matches(matcher, *flat.text, match_limit, worker_deadline());
        return {std::move(matches), std::move(flat)};
    };
    return start_worker<SearchResult>(std::move(work), std::move(wake));
}

BackgroundReplace start_replace_all(Regex regex, Replacement replacement, TextSnapshot text,
                                    std::uint64_t doc_id, std::uint64_t revision,
                                    std::size_t total_bytes, std::function<void()> wake) {
    auto scanned = std::make_shared<std::atomic<std::size_t>>(0);
    auto work = [regex = std::move(regex), replacement = std::move(replacement),
                 text = std::move(text), doc_id, revision, scanned]() mutable -> ReplaceAllResult {
        const FlatText flat = flatten(std::move(text), doc_id, revision);
        Matcher matcher(std::move(regex));
        return {
            plan_replace_all(matcher, *flat.text, replacement, worker_deadline(), scanned.get())};
    };
    return {.doc_id = doc_id,
            .revision = revision,
            .result = start_worker<ReplaceAllResult>(std::move(work), std::move(wake)),
            .scanned = scanned,
            .total_bytes = total_bytes};
}

} // namespace tovrin::find
