/*
 * Cuts a stretch of UTF-8 into runs of word characters and returns those worth checking. The bytes
 * are first decoded into characters paired with their byte offsets, so one index yields both the
 * character range and the view of the bytes. Each run is scanned to its end, then judged whole by
 * its content and its neighbours.
 */
#include "spell/words.h"

#include "text/unicode.h"
#include "text/utf8.h"

namespace tovrin::spell {
namespace {

struct Decoded {
    char32_t c;
    std::size_t byte;
};

bool is_letter(char32_t c) {
    if (c < 0x80) {
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    }
    // Combining marks count as letters, so an accent stored as its own character does not split a
    // word.
    return text::unicode::is_alphabetic(c) || text::unicode::is_combining(c);
}

bool is_word_char(char32_t c) {
    return is_letter(c) || c == U'_' ||
           (c < 0x80 ? c >= '0' && c <= '9' : text::unicode::is_numeric(c));
}

bool is_apostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

bool joins_address(char32_t c) {
    return c == U'/' || c == U'\\' || c == U'@';
}

} // namespace

std::vector<Word> words_to_check(std::string_view utf8, text::CharIndex start, bool cut_before,
                                 bool cut_after) {
    std::vector<Decoded> chars;
    for (std::size_t at = 0; at < utf8.size();) {
        const text::utf8::Decoded decoded = text::utf8::decode(utf8.substr(at));
        chars.push_back({decoded.scalar, at});
        at += decoded.length;
    }
    const std::size_t n = chars.size();
    const auto c = [&](std::size_t i) { return chars[i].c; };
    // Position n, the end of a final run, maps to the end of the bytes.
    const auto byte = [&](std::size_t i) { return i < n ? chars[i].byte : utf8.size(); };
    std::vector<Word> words;
    for (std::size_t i = 0; i < n;) {
        if (!is_word_char(c(i))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool plain = true;
        bool lower_case = false;
        std::size_t letters = 0;
        while (end < n) {
            const char32_t here = c(end);
            if (is_letter(here)) {
                ++letters;
                // Letters outside ASCII count as lower case whatever their case: "NATO" is left
                // out, "ÉTÉ" is checked.
                lower_case = lower_case || here >= 0x80 || (here >= 'a' && here <= 'z');
            } else if (is_word_char(here)) {
                // The run goes on past a digit, so "abc1def" is dropped whole instead of yielding
                // "abc" and "def".
                plain = false;
            } else if (!(is_apostrophe(here) && end > i && is_letter(c(end - 1)) && end + 1 < n &&
                         is_letter(c(end + 1)))) {
                break;
            }
            ++end;
        }
        const bool touches_cut = (i == 0 && cut_before) || (end == n && cut_after);
        // In "example.com" both halves are left out, since the dot has word characters on both
        // sides; in "end. Next" the space after the dot keeps "end".
        const bool in_address = (i > 0 && joins_address(c(i - 1))) ||
                                (i > 1 && c(i - 1) == U'.' && is_word_char(c(i - 2))) ||
                                (end < n && joins_address(c(end))) ||
                                (end + 1 < n && c(end) == U':' && c(end + 1) == U'/') ||
                                (end + 1 < n && c(end) == U'.' && is_word_char(c(end + 1)));
        const auto length = static_cast<std::int64_t>(end - i);
        if (plain && lower_case && letters > 1 && length <= longest_word && !touches_cut &&
            !in_address) {
            words.push_back({{start + text::CharDelta(static_cast<std::int64_t>(i)),
                              start + text::CharDelta(static_cast<std::int64_t>(end))},
                             utf8.substr(byte(i), byte(end) - byte(i))});
        }
        i = end;
    }
    return words;
}

} // namespace tovrin::spell
