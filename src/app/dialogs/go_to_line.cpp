/*
 * Converts between the one-based line numbers a user types and the zero-based LineIndex, and moves
 * the selection to a line.
 */
#include "app/dialogs/go_to_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace tovrin::app {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// Offers the line of `head` as the starting text: index 41 becomes "42".
GoToLineDialog go_to_line_dialog_for(const doc::Document& document) {
    return {.text = std::to_string(document.line_of(document.head).value + 1)};
}

std::optional<text::LineIndex> parse_line_number(std::string_view text,
                                                 text::LineIndex line_count) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars accepts no plus sign, so one is dropped: " +12 " gives index 11, while "+ 12" and
    // "++12" are refused.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Too many digits for 64 bits set `error`. Refusing 0 keeps number - 1 from wrapping around.
    if (error != std::errc() || end != text.data() + text.size() || number < 1 ||
        number > line_count.value) {
        return std::nullopt;
    }
    return text::LineIndex(number - 1);
}

void jump_to_line(doc::Document& document, doc::TabView& view, text::LineIndex line) {
    // Clamps a line past the end: with 10 lines, index 25 becomes 9.
    const text::LineIndex last = document.text().line_count() - text::LineDelta(1);
    const text::CharIndex start = document.text().line_start(std::min(line, last));
    document.select({start, start});
    view.forget_x();
    view.reveal_caret();
}

} // namespace tovrin::app
