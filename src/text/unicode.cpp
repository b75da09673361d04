/*
 * Looks up character properties and case mappings by binary search in sorted tables, and builds
 * whole-text case conversion and trimming on those lookups. Property tests go through in_ranges;
 * mappings go through map_case, which tries the multi-character table before the single-character
 * one. to_upper converts each character as it is decoded, while to_lower decodes the whole text
 * first, because the result for a capital sigma depends on its neighbours. Ill-formed bytes come
 * out of both conversions as U+FFFD, since the decoder's valid flag is not consulted.
 */
#include "text/unicode.h"

#include "text/unicode_tables.h"
#include "text/utf8.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tovrin::text::unicode {
namespace {

// Finds the first range that starts after c, so only the range just before it can hold c. With
// ranges 10-20 and 30-40, c = 25 lands on the second, and 25 <= 20 fails for the first. Needs
// ranges that are sorted and do not overlap.
bool in_ranges(std::span<const tables::Range> ranges, char32_t c) {
    const auto it =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t v, const tables::Range& r) { return v < r.first; });
    return it != ranges.begin() && c <= std::prev(it)->last;
}

// The result points into the table itself, not to a copy; null means c has no entry.
template <class Mapping>
const Mapping* find_mapping(std::span<const Mapping> mappings, char32_t c) {
    const auto it = std::lower_bound(mappings.begin(), mappings.end(), c,
                                     [](const Mapping& m, char32_t v) { return m.from < v; });
    return it != mappings.end() && it->from == c ? &*it : nullptr;
}

CaseMapping map_case(std::span<const tables::FullMapping> full,
                     std::span<const tables::SimpleMapping> simple, char32_t c) {
    if (const tables::FullMapping* m = find_mapping(full, c)) {
        return {{m->to[0], m->to[1], m->to[2]}, m->length};
    }
    if (const tables::SimpleMapping* m = find_mapping(simple, c)) {
        return {{m->to, 0, 0}, 1};
    }
    return {{c, 0, 0}, 1};
}

std::u32string decode_all(std::string_view utf8) {
    std::u32string out;
    // Each decoding step takes at least one byte, so the byte count is an upper bound on the
    // characters.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const utf8::Decoded d = utf8::decode(utf8);
        out.push_back(d.scalar);
        utf8.remove_prefix(d.length);
    }
    return out;
}

// Whether the first character that is not case-ignorable, walking from `from` in steps of
// `step`, is cased.
bool cased_beyond_ignorables(const std::u32string& text, std::ptrdiff_t from, std::ptrdiff_t step) {
    // The index is signed so that a backward walk can end at -1, and a start outside the text
    // gives false at once.
    for (std::ptrdiff_t i = from; i >= 0 && i < static_cast<std::ptrdiff_t>(text.size());
         i += step) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        // Tested before is_cased, so a character that is both cased and case-ignorable is skipped.
        if (!is_case_ignorable(c)) {
            return is_cased(c);
        }
    }
    return false;
}

bool is_final_sigma(const std::u32string& text, std::size_t i) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    return cased_beyond_ignorables(text, at - 1, -1) && !cased_beyond_ignorables(text, at + 1, 1);
}

constexpr char32_t capital_sigma = U'\u03A3';
constexpr char32_t final_sigma = U'\u03C2';

} // namespace

CaseMapping to_upper_full(char32_t c) {
    return map_case(tables::upper_full(), tables::upper_simple(), c);
}

CaseMapping to_lower_full(char32_t c) {
    return map_case(tables::lower_full(), tables::lower_simple(), c);
}

bool is_alphabetic(char32_t c) {
    return in_ranges(tables::alphabetic(), c);
}
bool is_numeric(char32_t c) {
    return in_ranges(tables::numeric(), c);
}
bool is_white_space(char32_t c) {
    return in_ranges(tables::white_space(), c);
}
bool is_combining(char32_t c) {
    // Characters below U+0300 are answered without a search.
    return c >= 0x300 && in_ranges(tables::combining(), c);
}
bool is_cased(char32_t c) {
    return in_ranges(tables::cased(), c);
}
bool is_case_ignorable(char32_t c) {
    return in_ranges(tables::case_ignorable(), c);
}

std::string to_upper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const utf8::Decoded d = utf8::decode(utf8);
        for (char32_t c : to_upper_full(d.scalar)) {
            utf8::append(out, c);
        }
        utf8.remove_prefix(d.length);
    }
    return out;
}

std::string to_lower(std::string_view utf8) {
    const std::u32string text = decode_all(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Must come before the general mapping, which sees one character and cannot know its
        // position in a word.
        if (text[i] == capital_sigma && is_final_sigma(text, i)) {
            utf8::append(out, final_sigma);
            continue;
        }
        for (char32_t c : to_lower_full(text[i])) {
            utf8::append(out, c);
        }
    }
    return out;
}

std::string_view trim_white_space(std::string_view text) {
    while (!text.empty()) {
        const utf8::Decoded first = utf8::decode(text);
        if (!is_white_space(first.scalar)) {
            break;
        }
        text.remove_prefix(first.length);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        // Steps back to the lead byte of the last character. For "ab" followed by U+3000 (E3 80
        // 80), start goes from 4 to 2 and three bytes are removed.
        while (start > 0 && utf8::is_continuation(text[start])) {
            --start;
        }
        if (!is_white_space(utf8::decode(text.substr(start)).scalar)) {
            break;
        }
        text.remove_suffix(text.size() - start);
    }
    return text;
}

} // namespace tovrin::text::unicode
