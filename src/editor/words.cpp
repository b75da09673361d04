/*
 * Finds word boundaries by scanning outwards from a position while a predicate accepts characters.
 * The predicates refuse line feeds, which keeps each run inside its line. The backward and forward
 * walks both return boundaries between characters, so their results combine directly into ranges.
 * The public functions clamp positions past the end before reading, since there is no character at
 * the end itself.
 */
#include "editor/words.h"

#include "editor/char_scan.h"
#include "editor/clusters.h"
#include "text/unicode.h"
#include "text/utf8.h"

#include <algorithm>
#include <functional>
#include <string>

namespace tovrin::editor {
namespace {

constexpr char32_t line_feed = U'\n';
// Characters read per descent of the rope when walking backwards.
constexpr text::CharDelta back_window{1024};

// Calls keep_going with each character before `from`, nearest first, until it returns false;
// returns the position just after the character that returned false, or 0.
text::CharIndex walk_back(const text::TextBuffer& text, text::CharIndex from,
                          const std::function<bool(char32_t c)>& keep_going) {
    text::CharIndex at = std::min(from, text.char_count());
    std::u32string window;
    while (at > text::CharIndex()) {
        // Near the start the window shrinks instead of passing below 0: from 1500 the windows are
        // 476 to 1500, then 0 to 476.
        const text::CharIndex window_start =
            at - text::CharIndex() > back_window ? at - back_window : text::CharIndex();
        window.clear();
        std::string bytes = text.slice(window_start, at);
        // UTF-8 characters differ in length, so the window is decoded forwards first and then
        // visited in reverse.
        for (std::string_view rest = bytes; !rest.empty();) {
            const text::utf8::Decoded decoded = text::utf8::decode(rest);
            window.push_back(decoded.scalar);
            rest.remove_prefix(decoded.length);
        }
        for (auto c = window.rbegin(); c != window.rend(); ++c) {
            if (!keep_going(*c)) {
                // The refused character has not been subtracted yet, so this is the position just
                // after it.
                return at;
            }
            at -= text::CharDelta(1);
        }
    }
    return at;
}

bool is_blank_in_line(char32_t c) {
    return c != line_feed && text::unicode::is_white_space(c);
}

// Marks belong to the run of the character they are drawn over.
std::function<bool(char32_t)> same_class_in_line(CharClass wanted) {
    return [wanted](char32_t c) {
        return c != line_feed && (text::unicode::is_combining(c) || char_class(c) == wanted);
    };
}

// Returns the position of the first character from `from` on that keep_going refuses, or the end.
text::CharIndex walk_forward(const text::TextBuffer& text, text::CharIndex from,
                             const std::function<bool(char32_t c)>& keep_going) {
    return from + scan_chars(text, from, text.char_count(), keep_going);
}

} // namespace

CharClass char_class(char32_t c) {
    if (c == U'_' || text::unicode::is_alphabetic(c) || text::unicode::is_numeric(c)) {
        return CharClass::Word;
    }
    return text::unicode::is_white_space(c) ? CharClass::Whitespace : CharClass::Punctuation;
}

text::CharIndex word_right(const text::TextBuffer& text, text::CharIndex p) {
    const text::CharIndex end = text.char_count();
    if (p >= end) {
        return end;
    }
    const char32_t first = text.char_at(p);
    if (first == line_feed) {
        return p + text::CharDelta(1);
    }
    const text::CharIndex after_run = walk_forward(text, p, same_class_in_line(char_class(first)));
    // In "ab  cd" from 0 the run ends at 2 and the blanks at 4, the start of the next word.
    return walk_forward(text, after_run, is_blank_in_line);
}

text::CharIndex word_left(const text::TextBuffer& text, text::CharIndex p) {
    p = std::min(p, text.char_count());
    if (p == text::CharIndex()) {
        return p;
    }
    const text::CharIndex before_blanks = walk_back(text, p, is_blank_in_line);
    // Only blanks lay before p. Returning here also keeps the subtraction below from going under
    // 0.
    if (before_blanks == text::CharIndex()) {
        return before_blanks;
    }
    const char32_t previous = text.char_at(cluster_start(text, before_blanks - text::CharDelta(1)));
    if (previous == line_feed) {
        // Crossing blanks already counts as a step, so it stops at the line's start. In "a", line
        // feed, two spaces, "b", position 4 goes to 2, and then 2 goes to 1.
        return before_blanks == p ? p - text::CharDelta(1) : before_blanks;
    }
    return walk_back(text, before_blanks, same_class_in_line(char_class(previous)));
}

text::CharRange word_at(const text::TextBuffer& text, text::CharIndex p) {
    const text::CharIndex end = text.char_count();
    p = std::min(p, end);
    text::CharIndex looked_at = p;
    if (p == end || text.char_at(p) == line_feed) {
        if (p == text::CharIndex()) {
            return {p, p};
        }
        // In "ab", line feed, "cd", position 2 looks at the "b" and gives the range 0 to 2.
        looked_at = p - text::CharDelta(1);
    }
    looked_at = cluster_start(text, looked_at);
    const char32_t c = text.char_at(looked_at);
    // The character before p is a line feed too, so the line is empty.
    if (c == line_feed) {
        return {p, p};
    }
    const auto same = same_class_in_line(char_class(c));
    // The backward walk leaves out looked_at and the forward walk starts with it, so the two
    // halves meet without a gap.
    return {walk_back(text, looked_at, same), walk_forward(text, looked_at, same)};
}

} // namespace tovrin::editor
