#pragma once
// Searches and replacements of big documents, run on a worker over a snapshot of the text so
// that no frame waits for them. Each sends one message; the find state applies it when it
// arrives, if the text it was made from is still the document's.

#include "find/match_scan.h"
#include "find/regex.h"
#include "find/replacement.h"
#include "platform/worker.h"
#include "text/text_buffer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

// A snapshot of the rope (its copies share the nodes) flattened once for every worker that
// searches it, so that a query typed a character at a time starts several searches of a big
// text but makes one flat copy of it. The first worker to ask flattens; the others wait. The
// copy of an earlier revision it replaces is let go of first, after any flattening of it still
// under way, so that two copies are not held at once.
class SharedFlattening {
public:
    SharedFlattening(std::uint64_t doc_id, std::uint64_t revision, text::TextBuffer text,
                     std::shared_ptr<const std::string> replaced_text = {},
                     std::shared_ptr<SharedFlattening> replaced = {})
        : doc_id_(doc_id), revision_(revision), bytes_(text.byte_count().value),
          rope_(std::move(text)), replaced_text_(std::move(replaced_text)),
          replaced_(std::move(replaced)) {}

    std::uint64_t doc_id() const { return doc_id_; }
    std::uint64_t revision() const { return revision_; }
    std::size_t bytes() const { return bytes_; }
    // The flat text, none once a later revision's flattening has let go of this one.
    FlatText flat();

private:
    // Waits for a flattening under way, here or in the ones it replaces, then drops what this
    // one holds.
    void let_go();

    std::uint64_t doc_id_;
    std::uint64_t revision_;
    std::size_t bytes_;
    std::mutex mutex_;
    std::optional<text::TextBuffer> rope_;
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const std::string> replaced_text_;
    std::shared_ptr<SharedFlattening> replaced_;
};

// The text a worker searches: flattened already, or to be flattened by the first worker.
using TextSnapshot = std::variant<FlatText, std::shared_ptr<SharedFlattening>>;

// Lets go of `held`, which may be the last owner of `bytes` of text, on a thread of its own
// when that is much: giving a gigabyte back to the system takes more than a frame's time.
void release_off_thread(std::shared_ptr<const void> held, std::size_t bytes);

struct SearchResult {
    std::expected<std::vector<text::CharRange>, std::string> matches;
    FlatText text{};
};

// A search on a worker: its answer, and the flag that ends it once nobody waits for it.
struct BackgroundSearch {
    platform::Worker<SearchResult> result;
    std::shared_ptr<std::atomic<bool>> stop;
};

struct ReplaceAllResult {
    std::expected<ReplaceAllPlan, std::string> plan;
};

struct BackgroundReplace {
    std::uint64_t doc_id = 0;
    std::uint64_t revision = 0;
    platform::Worker<ReplaceAllResult> result;
    std::shared_ptr<std::atomic<std::size_t>> scanned;
    std::size_t total_bytes = 0;
};

// `wake` runs on the worker once its message is there.
BackgroundSearch start_search(Regex regex, TextSnapshot text, std::function<void()> wake);

BackgroundReplace start_replace_all(Regex regex, Replacement replacement, TextSnapshot text,
                                    std::uint64_t doc_id, std::uint64_t revision,
                                    std::size_t total_bytes, std::function<void()> wake);

} // namespace tovrin::find
