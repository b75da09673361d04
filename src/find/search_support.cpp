/*
 * Keeps the flat copy of a document's text that searches read, and hands it to whoever needs it. A
 * copy is current only while both its document id and its revision match, so any edit makes it
 * outdated. `flat_text` builds the copy at once and caches it, while `snapshot_for_worker` reuses
 * the cache or sets up a flattening that several workers can share. Once that text is finished,
 * `keep_text_cache` makes it the cache and drops the flattening.
 */
#include "find/search_support.h"

#include "find/find_ops.h"

#include <memory>

namespace tovrin::find {

void select_match(doc::Document& document, doc::TabView& view, text::CharRange match) {
    document.select({match.start, match.end});
    view.forget_x();
    view.reveal_caret();
}

// The reference points into `state.text_cache`, so it holds only until the cache is replaced or
// released.
const FlatText& flat_text(FindState& state, const doc::Document& document) {
    if (!state.text_cache || state.text_cache->doc_id != document.doc_id() ||
        state.text_cache->revision != document.revision()) {
        state.text_cache =
            FlatText{.doc_id = document.doc_id(),
                     .revision = document.revision(),
                     .text = std::make_shared<const std::string>(document.text().to_string())};
    }
    return *state.text_cache;
}

TextSnapshot snapshot_for_worker(FindState& state, const doc::Document& document) {
    if (state.text_cache && state.text_cache->doc_id == document.doc_id() &&
        state.text_cache->revision == document.revision()) {
        return *state.text_cache;
    }
    if (state.flattening && state.flattening->doc_id() == document.doc_id() &&
        state.flattening->revision() == document.revision()) {
        return state.flattening;
    }
    // The outdated text and any earlier flattening are handed to the new one instead of being
    // dropped here. The cache is empty afterwards.
    std::shared_ptr<const std::string> replaced_text;
    if (state.text_cache) {
        replaced_text = std::move(state.text_cache->text);
        state.text_cache.reset();
    }
    state.flattening =
        std::make_shared<SharedFlattening>(document.doc_id(), document.revision(), document.text(),
                                           std::move(replaced_text), std::move(state.flattening));
    return state.flattening;
}

void release_text_cache(FindState& state) {
    if (state.text_cache) {
        // The size is read before the pointer is moved away, and a cache without text counts as 0
        // bytes.
        const std::size_t bytes = state.text_cache->text ? state.text_cache->text->size() : 0;
        release_off_thread(std::move(state.text_cache->text), bytes);
        state.text_cache.reset();
    }
    if (state.flattening) {
        const std::size_t bytes = state.flattening->bytes();
        release_off_thread(std::move(state.flattening), bytes);
    }
}

void keep_text_cache(FindState& state, FlatText text) {
    // Compares the pointers, not the characters: when the cache already shares this very string,
    // there is nothing to release.
    const bool same_as_cache = state.text_cache && state.text_cache->text == text.text;
    if (!same_as_cache) {
        release_text_cache(state);
    }
    // The workers' shared flattening made this text; the cache holds it from now on.
    state.flattening.reset();
    state.text_cache = std::move(text);
}

std::string cant_find_notice(const FindState& state) {
    return "Can't find \"" + state.query + "\"";
}

// A document of exactly `big_document_chars` characters is not big yet.
bool is_big(const doc::Document& document) {
    return document.text().char_count().value > big_document_chars;
}

} // namespace tovrin::find
