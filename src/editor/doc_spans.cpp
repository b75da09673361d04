/*
 * Turns the document's anchor, head and line positions into half-open character ranges and line
 * blocks. They are plain values computed at each call, so a range taken before an edit may no
 * longer fit the text after it.
 */
#include "editor/doc_spans.h"

#include "editor/char_scan.h"

#include <algorithm>

namespace tovrin::editor {

text::CharRange selection_span(const doc::Document& document) {
    return {std::min(document.anchor, document.head), std::max(document.anchor, document.head)};
}

bool has_selection(const doc::Document& document) {
    return document.anchor != document.head;
}

text::CharRange line_content(const doc::Document& document, text::LineIndex line) {
    return {document.text().line_start(line), document.line_end(line)};
}

text::CharRange line_with_break(const doc::Document& document, text::LineIndex line) {
    const text::CharIndex end = document.line_end(line);
    // A last line has no break to step over: in a text of 2 characters, 2 + 1 is held to 2.
    return {document.text().line_start(line),
            std::min(end + text::CharDelta(1), document.text().char_count())};
}

text::CharDelta blanks_after(const text::TextBuffer& text, text::CharIndex from,
                             text::CharIndex limit) {
    return scan_chars(text, from, limit, [](char32_t c) { return c == U' ' || c == U'\t'; });
}

LineBlock selected_lines(const doc::Document& document) {
    const text::CharRange selection = selection_span(document);
    const text::LineIndex first = document.line_of(selection.start);
    text::LineIndex last = document.line_of(selection.end);
    if (last > first && selection.end == document.text().line_start(last)) {
        last -= text::LineDelta(1);
    }
    return {first, last};
}

std::string text_of(const doc::Document& document, text::CharRange range) {
    return document.text().slice(range.start, range.end);
}

} // namespace tovrin::editor
