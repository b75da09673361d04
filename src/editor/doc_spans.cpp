/*
 * Turns anchor, head and line numbers into ordered character ranges that leave out their end
 * position. The line functions build on the document's line lookups, and selected_lines starts
 * from selection_span, so the direction of a selection doesn't matter.
 */
#include "editor/doc_spans.h"

#include "editor/char_scan.h"

#include <algorithm>

namespace tovrin::editor {

CharRange selection_span(const Document& document) {
    return {std::min(document.anchor, document.head), std::max(document.anchor, document.head)};
}

bool has_selection(const Document& document) {
    return document.anchor != document.head;
}

CharRange line_content(const Document& document, LineIndex line) {
    return {document.text().line_start(line), document.line_end(line)};
}

CharRange line_with_break(const Document& document, LineIndex line) {
    const CharIndex end = document.line_end(line);
    // The last line has no break to include: in 10 characters its end is 10, and 11 is cut back to
    // 10.
    return {document.text().line_start(line),
            std::min(end + CharDelta(1), document.text().char_count())};
}

CharDelta blanks_after(const TextBuffer& text, CharIndex from, CharIndex limit) {
    return scan_chars(text, from, limit, [](char32_t c) { return c == U' ' || c == U'\t'; });
}

LineBlock selected_lines(const Document& document) {
    const CharRange selection = selection_span(document);
    const LineIndex first = document.line_of(selection.start);
    LineIndex last = document.line_of(selection.end);
    if (last > first && selection.end == document.text().line_start(last)) {
        last -= LineDelta(1);
    }
    return {first, last};
}

std::string text_of(const Document& document, CharRange range) {
    return document.text().slice(range.start, range.end);
}

} // namespace tovrin::editor
