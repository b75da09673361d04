#pragma once
// Texts written with their selection, so a test reads as before and after: '|' is the head
// and '[' the anchor when it lies elsewhere. Neither may occur in the text itself.

#include "../support/print_units.h"
#include "doc/document.h"
#include "editor/selection_gesture.h"
#include "text/utf8.h"

#include <string>
#include <string_view>

namespace tovrin::editor::test {

// A clean document with the marked selection, on a clock that stands still, so every edit
// lies within the merge window of the one before.
inline doc::Document marked_document(std::string_view marked) {
    std::string text;
    text::CharIndex anchor, head;
    bool anchor_seen = false;
    for (const char c : marked) {
        const text::CharIndex here = text::CharIndex() + text::utf8::count_chars(text);
        if (c == '|') {
            head = here;
        } else if (c == '[') {
            anchor = here;
            anchor_seen = true;
        } else {
            text += c;
        }
    }
    doc::Document document(1, text);
    document.head = head;
    document.anchor = anchor_seen ? anchor : head;
    document.set_clock([] { return doc::Instant{}; });
    return document;
}

// The text with '[' at `anchor` (unless it equals head) and '|' at `head`.
inline std::string marked_text(std::string_view text, text::CharIndex anchor,
                               text::CharIndex head) {
    std::string marked;
    text::CharIndex at;
    const auto mark = [&] {
        if (at == anchor && anchor != head) {
            marked += '[';
        }
        if (at == head) {
            marked += '|';
        }
    };
    while (!text.empty()) {
        mark();
        const std::size_t length = text::utf8::decode(text).length;
        marked.append(text.substr(0, length));
        text.remove_prefix(length);
        at += text::CharDelta(1);
    }
    mark();
    return marked;
}

inline std::string marked_text(const doc::Document& document) {
    return marked_text(document.text().to_string(), document.anchor, document.head);
}

inline std::string marked_text(std::string_view text, text::CharRange range) {
    return marked_text(text, range.start, range.end);
}

} // namespace tovrin::editor::test
