/*
 * Finds caret stops by skipping combining marks, backward one at a time and forward in a scan. The
 * two stop functions first step one character, then settle on a cluster edge.
 */
#include "editor/clusters.h"

#include "editor/char_scan.h"
#include "text/unicode.h"

#include <algorithm>

namespace tovrin::editor {

text::CharIndex cluster_start(const text::TextBuffer& text, text::CharIndex at) {
    at = std::min(at, text.char_count());
    // The end of the text has no character to test and is returned as it is.
    while (at > text::CharIndex() && at < text.char_count() &&
           text::unicode::is_combining(text.char_at(at))) {
        at -= text::CharDelta(1);
    }
    return at;
}

text::CharIndex cluster_end(const text::TextBuffer& text, text::CharIndex at) {
    return at + scan_chars(text, at, text.char_count(),
                           [](char32_t c) { return text::unicode::is_combining(c); });
}

// For a letter, a mark and a letter, the stop after 0 is 2, and the stop before 2 is 0.
text::CharIndex next_caret_stop(const text::TextBuffer& text, text::CharIndex at) {
    return at < text.char_count() ? cluster_end(text, at + text::CharDelta(1)) : text.char_count();
}

text::CharIndex previous_caret_stop(const text::TextBuffer& text, text::CharIndex at) {
    return at > text::CharIndex() ? cluster_start(text, at - text::CharDelta(1))
                                  : text::CharIndex();
}

} // namespace tovrin::editor
