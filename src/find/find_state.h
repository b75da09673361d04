#pragma once
// The find bar's state: the query, the replacement, the three toggles, and the matches of the
// current document as character ranges, with what they were found for. Changed only through
// the functions of find_ops.h.

#include "doc/edit_record.h"
#include "find/background.h"
#include "find/pattern.h"
#include "text/char_range.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::find {

// What the matches were found for, and when.
struct SearchKey {
    std::uint64_t doc_id = 0;
    std::uint64_t revision = 0;
    std::string query{};
    SearchOptions options{};
    doc::Instant ran_at;

    bool same_search(const SearchKey& other) const {
        return doc_id == other.doc_id && revision == other.revision && query == other.query &&
               options == other.options;
    }
};

struct FindState {
    std::string query{};
    std::string replacement{};
    SearchOptions options{};
    bool open = false;
    bool replace_shown = false;
    // Once: the find field takes the keyboard with its text selected.
    bool focus_field = false;
    // Sorted by start, at most match_limit.
    std::vector<text::CharRange> matches{};
    std::optional<std::string> error{};
    std::optional<SearchKey> key{};
    // A search of a big document was put off after an edit.
    bool pending = false;
    std::optional<FlatText> text_cache{};
    // The flattening workers share while the cache is not there yet for the current text.
    std::shared_ptr<SharedFlattening> flattening{};

    // A search on a worker for `key`, and what to do with its matches when they arrive.
    std::optional<BackgroundSearch> searching{};
    bool select_on_arrival = false;
    std::optional<bool> step_on_arrival{}; // forward or not
    std::optional<BackgroundReplace> replacing{};
};

} // namespace tovrin::find
