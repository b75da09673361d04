#pragma once
// Searches and replacements of big documents, run on a worker over a snapshot of the text so
// that no frame waits for them. Each sends one message; the find state applies it when it
// arrives, if the text it was made from is still the document's.

#include "doc/oneshot.h"
#include "find/match_scan.h"
#include "find/regex.h"
#include "find/replacement.h"
#include "text/text_buffer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tovrin::find {

// Time a search may take before it stops with search_too_slow_text: in a frame, the window
// waits for it; on a worker, it only bounds the work thrown away.
inline constexpr std::chrono::milliseconds frame_search_budget{1000};
inline constexpr std::chrono::milliseconds worker_search_budget{30000};

// One document's text flattened to a string, for the revision it was taken at.
struct FlatText {
    std::uint64_t doc_id = 0;
    std::uint64_t revision = 0;
    std::shared_ptr<const std::string> text;
};

// The text a worker searches: flattened already, or a snapshot of the rope (its copies share
// the nodes) that the worker flattens itself.
using TextSnapshot = std::variant<FlatText, TextBuffer>;

struct SearchResult {
    std::expected<std::vector<CharRange>, std::string> matches;
    FlatText text{};
};

struct ReplaceAllResult {
    std::expected<ReplaceAllPlan, std::string> plan;
};

struct BackgroundReplace {
    std::uint64_t doc_id = 0;
    std::uint64_t revision = 0;
    OneshotReceiver<ReplaceAllResult> result;
    std::shared_ptr<std::atomic<std::size_t>> scanned;
    std::size_t total_bytes = 0;
};

// `wake` runs on the worker once its message is there.
OneshotReceiver<SearchResult> start_search(Regex regex, TextSnapshot text, std::uint64_t doc_id,
                                           std::uint64_t revision, std::function<void()> wake);

BackgroundReplace start_replace_all(Regex regex, Replacement replacement, TextSnapshot text,
                                    std::uint64_t doc_id, std::uint64_t revision,
                                    std::size_t total_bytes, std::function<void()> wake);

} // namespace tovrin::find
