#pragma once
// Unicode properties and full case mapping, from tables generated out of the Unicode
// Character Database by tools/gen_unicode_tables.py.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::text::unicode {

// What one character maps to: one to three characters. The mapping is its own range, so
// that `for (char32_t c : to_upper_full(x))` keeps the characters alive while it runs.
class CaseMapping {
public:
    using const_iterator = const char32_t*;
    using iterator = const_iterator;

    CaseMapping(std::array<char32_t, 3> chars, std::uint8_t length)
        : chars_(chars), length_(length) {}
    const_iterator begin() const { return chars_.data(); }
    const_iterator end() const { return chars_.data() + length_; }
    std::size_t size() const { return length_; }

    friend bool operator==(const CaseMapping& mapping, std::u32string_view chars) {
        return std::u32string_view(mapping.begin(), mapping.size()) == chars;
    }

private:
    std::array<char32_t, 3> chars_;
    std::uint8_t length_;
};

// Full mappings: the unconditional entries of SpecialCasing first, then the simple mappings;
// a character without a mapping maps to itself.
CaseMapping to_upper_full(char32_t c);
CaseMapping to_lower_full(char32_t c);

bool is_alphabetic(char32_t c);
// General categories Nd, Nl and No.
bool is_numeric(char32_t c);
bool is_white_space(char32_t c);
// General categories Mn (the variation selectors among them) and Me, and the zero width
// joiner: characters that take no room and join the character before them.
bool is_combining(char32_t c);
// The text without the White_Space characters at its start and end.
std::string_view trim_white_space(std::string_view utf8);
bool is_cased(char32_t c);
bool is_case_ignorable(char32_t c);

// Case conversion of UTF-8 text with full mappings. to_lower applies the final-sigma rule:
// a capital sigma becomes a final sigma when a cased letter precedes it and none follows,
// with case-ignorable characters skipped on both sides.
std::string to_upper(std::string_view utf8);
std::string to_lower(std::string_view utf8);

} // namespace tovrin::text::unicode
