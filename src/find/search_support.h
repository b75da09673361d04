#pragma once
// What the find operations share: moving the selection onto a match, the text the searches
// read, and the notice for no match.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "find/find_state.h"

#include <string>
#include <string_view>

namespace tovrin::find {

void select_match(doc::Document& document, doc::TabView& view, text::CharRange match);

// The current document flattened, rebuilt when the document changed since.
const FlatText& flat_text(FindState& state, const doc::Document& document);

bool is_big(const doc::Document& document);

// The text for a worker: the cache when it is current, else the flattening of the current
// text that workers share, which takes over what was kept of an earlier revision.
TextSnapshot snapshot_for_worker(FindState& state, const doc::Document& document);

// Lets go of the cached and the shared flat text, off the window's thread when they are big.
void release_text_cache(FindState& state);
// Takes `text` as the cache, letting go of the one it replaces.
void keep_text_cache(FindState& state, FlatText text);

std::string cant_find_notice(const FindState& state);

// What a worker that ended without its message stands for.
inline constexpr std::string_view worker_lost_text = "The search stopped before it was finished.";

} // namespace tovrin::find
