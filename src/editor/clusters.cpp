#include "editor/clusters.h"

#include "editor/char_scan.h"
#include "text/unicode.h"

#include <algorithm>

namespace tovrin::editor {

CharIndex cluster_start(const TextBuffer& text, CharIndex at) {
    at = std::min(at, text.char_count());
    while (at > CharIndex() && at < text.char_count() && unicode::is_combining(text.char_at(at))) {
        at -= CharDelta(1);
    }
    return at;
}

CharIndex cluster_end(const TextBuffer& text, CharIndex at) {
    return at + scan_chars(text, at, text.char_count(),
                           [](char32_t c) { return unicode::is_combining(c); });
}

CharIndex next_caret_stop(const TextBuffer& text, CharIndex at) {
    return at < text.char_count() ? cluster_end(text, at + CharDelta(1)) : text.char_count();
}

CharIndex previous_caret_stop(const TextBuffer& text, CharIndex at) {
    return at > CharIndex() ? cluster_start(text, at - CharDelta(1)) : CharIndex();
}

} // namespace tovrin::editor
