#include "editor/edit_actions.h"

#include "editor/char_scan.h"
#include "editor/clusters.h"
#include "editor/doc_spans.h"
#include "editor/words.h"
#include "text/utf8.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

bool is_control(char32_t c) {
    return c < 32 || (c >= 127 && c <= 159);
}

CharDelta tab_width_at_least_one(const EditorStyle& style) {
    return CharDelta(std::max<std::int64_t>(style.tab_width, 1));
}

// How far Backspace goes back from p: to the previous tab stop when tabs are spaces and only
// spaces lie between the line start and p, else one character.
CharDelta backspace_length(const Document& document, const EditorStyle& style, CharIndex p) {
    if (!style.tabs_as_spaces) {
        return CharDelta(1);
    }
    const CharIndex line_start = document.text().line_start(document.line_of(p));
    const CharDelta spaces = p - line_start;
    const CharDelta leading_spaces =
        scan_chars(document.text(), line_start, p, [](char32_t c) { return c == U' '; });
    if (leading_spaces != spaces || spaces == CharDelta()) {
        return CharDelta(1);
    }
    const CharDelta past_stop(spaces.value % tab_width_at_least_one(style).value);
    return past_stop != CharDelta() ? past_stop : std::min(spaces, CharDelta(style.tab_width));
}

InputEffect delete_selection(Document& document) {
    const CharRange selection = selection_span(document);
    document.replace(selection.start, selection.end, {}, EditKind::Deleting);
    return InputEffect::TextChanged;
}

} // namespace

std::string without_controls(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const utf8::Decoded decoded = utf8::decode(text);
        if (!is_control(decoded.scalar)) {
            kept.append(text.substr(0, decoded.length));
        }
        text.remove_prefix(decoded.length);
    }
    return kept;
}

InputEffect insert_typed(Document& document, std::string_view text) {
    if (text.empty()) {
        return InputEffect::None;
    }
    const CharRange selection = selection_span(document);
    const EditKind kind = has_selection(document) ? EditKind::Other : EditKind::Typing;
    document.replace(selection.start, selection.end, text, kind);
    return InputEffect::TextChanged;
}

InputEffect delete_backward(Document& document, const EditorStyle& style, bool by_word) {
    if (has_selection(document)) {
        return delete_selection(document);
    }
    const CharIndex p = document.head;
    if (p == CharIndex()) {
        return InputEffect::TextChanged;
    }
    const CharIndex start =
        by_word ? word_left(document.text(), p) : p - backspace_length(document, style, p);
    document.replace(start, p, {}, EditKind::Deleting);
    return InputEffect::TextChanged;
}

InputEffect delete_forward(Document& document, bool by_word) {
    if (has_selection(document)) {
        return delete_selection(document);
    }
    const CharIndex p = document.head;
    if (p >= document.text().char_count()) {
        return InputEffect::TextChanged;
    }
    // A character goes with its marks; Backspace takes them one at a time.
    const CharIndex end =
        by_word ? word_right(document.text(), p) : next_caret_stop(document.text(), p);
    document.replace(p, end, {}, EditKind::Deleting);
    return InputEffect::TextChanged;
}

InputEffect insert_line_break(Document& document, const EditorStyle& style) {
    const CharRange selection = selection_span(document);
    std::string text = "\n";
    if (style.auto_indent) {
        const CharIndex line_start = document.text().line_start(document.line_of(selection.start));
        const CharDelta indent = blanks_after(document.text(), line_start, selection.start);
        text += document.text().slice(line_start, line_start + indent);
    }
    document.replace(selection.start, selection.end, text, EditKind::Other);
    return InputEffect::TextChanged;
}

InputEffect insert_tab(Document& document, const EditorStyle& style) {
    const CharRange selection = selection_span(document);
    std::string text = "\t";
    if (style.tabs_as_spaces) {
        const CharDelta column =
            selection.start - document.text().line_start(document.line_of(selection.start));
        const std::int64_t width = style.tab_width;
        const std::int64_t count = width - column.value % tab_width_at_least_one(style).value;
        text.assign(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), ' ');
    }
    document.replace(selection.start, selection.end, text, EditKind::Typing);
    return InputEffect::TextChanged;
}

InputEffect duplicate(Document& document) {
    if (!has_selection(document)) {
        return duplicate_line(document);
    }
    const CharRange selection = selection_span(document);
    const std::string copy = text_of(document, selection);
    const CharIndex copy_end = selection.end + utf8::count_chars(copy);
    document.replace(selection.end, selection.end, copy, EditKind::Other,
                     Selection{selection.end, copy_end});
    return InputEffect::TextChanged;
}

InputEffect duplicate_line(Document& document) {
    const CharRange line = line_content(document, document.line_of(document.head));
    const CharIndex caret = line.end + CharDelta(1) + (document.head - line.start);
    std::string inserted = "\n";
    inserted += text_of(document, line);
    document.replace(line.end, line.end, inserted, EditKind::Other, Selection{caret, caret});
    return InputEffect::TextChanged;
}

} // namespace tovrin::editor
