#include "find/search_support.h"

#include "find/find_ops.h"

#include <memory>

namespace tovrin::find {

void select_match(Document& document, CharRange match) {
    document.anchor = match.start;
    document.head = match.end;
    document.preferred_x.reset();
    document.scroll_to_caret = true;
}

const FlatText& flat_text(FindState& state, const Document& document) {
    if (!state.text_cache || state.text_cache->doc_id != document.doc_id() ||
        state.text_cache->revision != document.revision()) {
        state.text_cache =
            FlatText{.doc_id = document.doc_id(),
                     .revision = document.revision(),
                     .text = std::make_shared<const std::string>(document.text().to_string())};
    }
    return *state.text_cache;
}

TextSnapshot snapshot_for_worker(const FindState& state, const Document& document) {
    if (state.text_cache && state.text_cache->doc_id == document.doc_id() &&
        state.text_cache->revision == document.revision()) {
        return *state.text_cache;
    }
    return document.text();
}

std::string cant_find_notice(const FindState& state) {
    return "Can't find \"" + state.query + "\"";
}

bool is_big(const Document& document) {
    return document.text().char_count().value > big_document_chars;
}

} // namespace tovrin::find
