/*
 * Edits whole lines by building their new text as a string and putting it in with a single replace
 * that also sets the new selection. Indenting and outdenting share one rewriting routine and
 * differ only in the function applied to each line. Moving lines swaps two neighbouring pieces of
 * text instead. The Tab handlers choose between these and a plain tab by whether the selection
 * touches more than one line.
 */
#include "editor/line_blocks.h"

#include "editor/edit_actions.h"
#include "text/line_breaks.h"
#include "text/utf8.h"

#include <algorithm>
#include <functional>
#include <string>

namespace tovrin::editor {
namespace {

// Compares the lines of both ends, so a selection that runs just to the start of the next line
// already counts as several. An empty selection never does.
bool spans_several_lines(const doc::Document& document) {
    const text::CharRange selection = selection_span(document);
    return document.line_of(selection.start) != document.line_of(selection.end);
}

// Where the break that ends just before `after_break` begins: a break is one character,
// of one to three bytes.
std::size_t break_start(std::string_view text, std::size_t after_break) {
    // `after_break` must be at least 1. For a three-byte break ending at byte 7, the search starts
    // at 6, steps back over two continuation bytes and stops at 4.
    std::size_t at = after_break - 1;
    while (text::utf8::is_continuation(text[at])) {
        --at;
    }
    return at;
}

// Rewrites each line of the block with `change`, keeping the breaks between them. When the
// text changed, it replaces the lines, which end up selected, and the history is closed. The
// block is read in one piece: a read per line costs a walk down the rope each.
InputEffect rewrite_lines(doc::Document& document, LineBlock lines,
                          const std::function<std::string(std::string_view)>& change) {
    const text::CharIndex start = document.text().line_start(lines.first);
    const text::CharIndex end = document.line_end(lines.last);
    const std::string old = document.text().slice(start, end);
    std::string rewritten;
    rewritten.reserve(old.size());
    std::string_view rest = old;
    // For "a\nb" the first pass finds the break's end at 2 and its start at 1, changes "a", copies
    // the break as it was and leaves "b" in `rest`.
    for (std::size_t after = text::end_of_line_break(rest, 1); after != std::string_view::npos;
         after = text::end_of_line_break(rest, 1)) {
        const std::size_t line_end = break_start(rest, after);
        rewritten += change(rest.substr(0, line_end));
        rewritten += rest.substr(line_end, after - line_end);
        rest.remove_prefix(after);
    }
    // The block ends before its last line's break, so that line is left over from the loop and is
    // changed here.
    rewritten += change(rest);
    if (rewritten == old) {
        return InputEffect::None;
    }
    // Document positions count characters, while the string's size counts bytes; the two differ as
    // soon as a line holds non-ASCII text.
    const text::CharIndex new_end = start + text::utf8::count_chars(rewritten);
    document.replace(start, end, rewritten, doc::EditKind::Other, doc::Selection{start, new_end});
    document.close_history();
    return InputEffect::TextChanged;
}

} // namespace

InputEffect move_lines(doc::Document& document, LineDirection direction) {
    const LineBlock block = selected_lines(document);
    const bool up = direction == LineDirection::Up;
    // Moving down needs a line after the block, so a block that reaches index `line_count - 1`
    // stays where it is.
    if (up ? block.first == text::LineIndex()
           : block.last >= document.text().line_count() - text::LineDelta(1)) {
        return InputEffect::None;
    }
    const text::LineIndex neighbour =
        up ? block.first - text::LineDelta(1) : block.last + text::LineDelta(1);
    const std::string moved_over = text_of(document, line_content(document, neighbour));
    const std::string lines =
        text_of(document, {document.text().line_start(block.first), document.line_end(block.last)});
    // The replaced range covers the block and its neighbour, up to but not including the break
    // after the lower of them. Only the break between the two is written anew, as "\n".
    const text::CharIndex start = document.text().line_start(up ? neighbour : block.first);
    const text::CharIndex end = document.line_end(up ? block.last : neighbour);
    // The block travels by the neighbour's characters plus one for the break. Past "abc" that is
    // 4: anchor and head both move by -4 going up and by +4 going down, which keeps the direction
    // of the selection.
    const text::CharDelta shift = text::utf8::count_chars(moved_over) + text::CharDelta(1);
    const text::CharDelta by = up ? -shift : shift;
    document.replace(start, end, up ? lines + "\n" + moved_over : moved_over + "\n" + lines,
                     doc::EditKind::Other,
                     doc::Selection{document.anchor + by, document.head + by});
    document.close_history();
    return InputEffect::TextChanged;
}

// Empty lines are returned as they are, so a block of nothing but empty lines comes out equal and
// the result is None.
InputEffect indent_lines(doc::Document& document, const EditorStyle& style, LineBlock lines) {
    const std::string unit = style.tabs_as_spaces ? std::string(style.tab_width, ' ') : "\t";
    return rewrite_lines(document, lines, [&](std::string_view line) {
        return line.empty() ? std::string() : unit + std::string(line);
    });
}

InputEffect outdent_lines(doc::Document& document, const EditorStyle& style, LineBlock lines) {
    return rewrite_lines(document, lines, [&](std::string_view line) {
        if (line.starts_with('\t')) {
            return std::string(line.substr(1));
        }
        // With a tab width of 4, two leading spaces lose 2 and six lose 4. On an empty or
        // all-space line the search gives npos, and the line's size then caps the count.
        const std::size_t spaces = std::min<std::size_t>(
            style.tab_width, std::min(line.size(), line.find_first_not_of(' ')));
        return std::string(line.substr(spaces));
    });
}

InputEffect tab_key(doc::Document& document, const EditorStyle& style) {
    if (spans_several_lines(document)) {
        return indent_lines(document, style, selected_lines(document));
    }
    return insert_tab(document, style);
}

// Without a selection over several lines, the caret's line is outdented as a block of one. If that
// changes it, the whole line ends up selected.
InputEffect shift_tab_key(doc::Document& document, const EditorStyle& style) {
    if (spans_several_lines(document)) {
        return outdent_lines(document, style, selected_lines(document));
    }
    const text::LineIndex caret_line = document.line_of(document.head);
    return outdent_lines(document, style, {caret_line, caret_line});
}

} // namespace tovrin::editor
