#pragma once
// One entry of a document's undo history and the kinds of edit that decide merging.

#include "text/units.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovrin::doc {

using Instant = std::chrono::steady_clock::time_point;
// The monotonic clock the history reads; tests put a fake one in its place.
using Clock = std::function<Instant()>;

enum class EditKind : std::uint8_t { Typing = 0, Deleting = 1, Other = 2 };

// `head` is the caret.
struct Selection {
    text::CharIndex anchor;
    text::CharIndex head;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// The ranges selected beside the first one, each within a line of its own and in the order of
// their lines: what a column selection adds to the caret's range.
using ExtraRanges = std::vector<Selection>;

struct EditRecord {
    text::CharIndex pos;
    std::string removed;
    std::string inserted;
    Selection before;
    Selection after;
    ExtraRanges extra_before;
    ExtraRanges extra_after;
    Instant time;
    // Renewed whenever the entry grows, so that a save remembers exactly this state.
    std::uint64_t id = 0;
    EditKind kind = EditKind::Other;
};

} // namespace tovrin::doc
