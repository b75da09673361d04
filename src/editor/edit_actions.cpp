/*
 * Each edit is worked out from the document as it stands and applied by a single replace call.
 * Ranges, indents and the selection to set afterwards are therefore computed before that call, in
 * positions of the old text plus the length inserted. The delete functions look for a selection
 * first and fall back to a stretch beside the head, as duplicate falls back to duplicate_line.
 */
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
    // Tab (9) and line feed (10) lie in the lower range, so without_controls drops them as well.
    return c < 32 || (c >= 127 && c <= 159);
}

// A tab width of 0 would make the callers' remainders divide by zero.
text::CharDelta tab_width_at_least_one(const EditorStyle& style) {
    return text::CharDelta(std::max<std::int64_t>(style.tab_width, 1));
}

// How far Backspace goes back from p: to the previous tab stop when tabs are spaces and only
// spaces lie between the line start and p, else one character.
text::CharDelta backspace_length(const doc::Document& document, const EditorStyle& style,
                                 text::CharIndex p) {
    if (!style.tabs_as_spaces) {
        return text::CharDelta(1);
    }
    const text::CharIndex line_start = document.text().line_start(document.line_of(p));
    const text::CharDelta spaces = p - line_start;
    const text::CharDelta leading_spaces =
        scan_chars(document.text(), line_start, p, [](char32_t c) { return c == U' '; });
    // The scan stops at the first character that is not a space, so unequal counts mean a tab or
    // other text lies before p. With p at a line start, the one character to take is the break
    // before it.
    if (leading_spaces != spaces || spaces == text::CharDelta()) {
        return text::CharDelta(1);
    }
    // With a tab width of 4, 6 spaces give 6 % 4 = 2 to remove; 8 spaces sit on a stop, so a full
    // 4 go.
    const text::CharDelta past_stop(spaces.value % tab_width_at_least_one(style).value);
    return past_stop != text::CharDelta() ? past_stop
                                          : std::min(spaces, text::CharDelta(style.tab_width));
}

InputEffect delete_selection(doc::Document& document) {
    const text::CharRange selection = selection_span(document);
    document.replace(selection.start, selection.end, {}, doc::EditKind::Deleting);
    return InputEffect::TextChanged;
}

} // namespace

std::string without_controls(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const text::utf8::Decoded decoded = text::utf8::decode(text);
        if (!is_control(decoded.scalar)) {
            // The source bytes are copied as they are; a kept character is not encoded again.
            kept.append(text.substr(0, decoded.length));
        }
        text.remove_prefix(decoded.length);
    }
    return kept;
}

InputEffect insert_typed(doc::Document& document, std::string_view text) {
    if (text.empty()) {
        return InputEffect::None;
    }
    const text::CharRange selection = selection_span(document);
    const doc::EditKind kind =
        has_selection(document) ? doc::EditKind::Other : doc::EditKind::Typing;
    document.replace(selection.start, selection.end, text, kind);
    return InputEffect::TextChanged;
}

InputEffect delete_backward(doc::Document& document, const EditorStyle& style, bool by_word) {
    if (has_selection(document)) {
        return delete_selection(document);
    }
    const text::CharIndex p = document.head;
    if (p == text::CharIndex()) {
        return InputEffect::TextChanged;
    }
    const text::CharIndex start =
        by_word ? word_left(document.text(), p) : p - backspace_length(document, style, p);
    document.replace(start, p, {}, doc::EditKind::Deleting);
    return InputEffect::TextChanged;
}

InputEffect delete_forward(doc::Document& document, bool by_word) {
    if (has_selection(document)) {
        return delete_selection(document);
    }
    const text::CharIndex p = document.head;
    if (p >= document.text().char_count()) {
        return InputEffect::TextChanged;
    }
    // A character goes with its marks; Backspace takes them one at a time.
    const text::CharIndex end =
        by_word ? word_right(document.text(), p) : next_caret_stop(document.text(), p);
    document.replace(p, end, {}, doc::EditKind::Deleting);
    return InputEffect::TextChanged;
}

InputEffect insert_line_break(doc::Document& document, const EditorStyle& style) {
    const text::CharRange selection = selection_span(document);
    std::string text = "\n";
    if (style.auto_indent) {
        const text::CharIndex line_start =
            document.text().line_start(document.line_of(selection.start));
        // The count stops at the selection start: in a line indented by 4 spaces, Enter at column
        // 2 carries over 2.
        const text::CharDelta indent = blanks_after(document.text(), line_start, selection.start);
        text += document.text().slice(line_start, line_start + indent);
    }
    document.replace(selection.start, selection.end, text, doc::EditKind::Other);
    return InputEffect::TextChanged;
}

InputEffect insert_tab(doc::Document& document, const EditorStyle& style) {
    const text::CharRange selection = selection_span(document);
    std::string text = "\t";
    if (style.tabs_as_spaces) {
        const text::CharDelta column =
            selection.start - document.text().line_start(document.line_of(selection.start));
        const std::int64_t width = style.tab_width;
        // The column counts characters, a tab as one. At width 4, column 5 gives 4 - 1 = 3 spaces
        // and column 4 gives a full 4. The clamp below keeps a negative count from wrapping to a
        // huge size.
        const std::int64_t count = width - column.value % tab_width_at_least_one(style).value;
        text.assign(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), ' ');
    }
    document.replace(selection.start, selection.end, text, doc::EditKind::Typing);
    return InputEffect::TextChanged;
}

InputEffect duplicate(doc::Document& document) {
    if (!has_selection(document)) {
        return duplicate_line(document);
    }
    const text::CharRange selection = selection_span(document);
    const std::string copy = text_of(document, selection);
    // Positions count characters while copy.size() counts bytes, so the copy's length has to be
    // counted.
    const text::CharIndex copy_end = selection.end + text::utf8::count_chars(copy);
    document.replace(selection.end, selection.end, copy, doc::EditKind::Other,
                     doc::Selection{selection.end, copy_end});
    return InputEffect::TextChanged;
}

InputEffect duplicate_line(doc::Document& document) {
    const text::CharRange line = line_content(document, document.line_of(document.head));
    // The copy starts one past line.end, after the new break. For a line at 10..13 with the head
    // at 12 this gives 13 + 1 + 2 = 16, column 2 of the copy.
    const text::CharIndex caret = line.end + text::CharDelta(1) + (document.head - line.start);
    // With the break put in front, a last line that has none of its own needs no special case.
    std::string inserted = "\n";
    inserted += text_of(document, line);
    document.replace(line.end, line.end, inserted, doc::EditKind::Other,
                     doc::Selection{caret, caret});
    return InputEffect::TextChanged;
}

} // namespace tovrin::editor
