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

// One range's part of an edit of several ranges at once: at `pos`, a place in the text before
// the edit, the next `removed` bytes of the entry's removed text gave way to the next `inserted`
// bytes of its inserted text.
struct RangePiece {
    text::CharIndex pos;
    text::ByteDelta removed;
    text::ByteDelta inserted;
};

// Where a range of the selection before an edit of pieces lay on its piece: each of its ends at
// the piece's pos or at the end of the text the piece removed.
struct EndsOnPiece {
    bool anchor_at_end = false;
    bool head_at_end = false;
};

// An edit of [pos, pos + removed), or with `pieces` one of several ranges from `pos` on, each
// range's texts kept alone (`removed` and `inserted` are the pieces' texts end to end), so an
// edit on every line of a column selection costs the history what it changed. Such an edit
// leaves a caret after each piece's new text: `after` is the first range's, the others are the
// extra ranges it leaves.
struct EditRecord {
    text::CharIndex pos;
    std::string removed;
    std::string inserted;
    std::vector<RangePiece> pieces;
    // The piece of the first range, before the edit and after it.
    std::size_t primary_piece = 0;
    // When the ranges before an edit of pieces lay one on each piece, as a column edit's do:
    // where, in place of `extra_before`, which is then empty.
    std::vector<EndsOnPiece> ends_before;
    Selection before;
    Selection after;
    ExtraRanges extra_before;
    Instant time;
    // Renewed whenever the entry grows, so that a save remembers exactly this state.
    std::uint64_t id = 0;
    EditKind kind = EditKind::Other;
};

} // namespace tovrin::doc
