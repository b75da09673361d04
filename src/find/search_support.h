#pragma once
// What the find operations share: moving the selection onto a match, the text the searches
// read, and the notice for no match.

#include "doc/document.h"
#include "find/find_state.h"

#include <string>
#include <string_view>

namespace tovrin::find {

void select_match(Document& document, CharRange match);

// The current document flattened, rebuilt when the document changed since.
const FlatText& flat_text(FindState& state, const Document& document);

bool is_big(const Document& document);

// The text for a worker: the cache when it is current, else a snapshot of the rope.
TextSnapshot snapshot_for_worker(const FindState& state, const Document& document);

std::string cant_find_notice(const FindState& state);

// What a worker that ended without its message stands for.
inline constexpr std::string_view worker_lost_text = "The search stopped before it was finished.";

} // namespace tovrin::find
