#pragma once
// A plain model of the rope for differential tests: UTF-32 text and a naive line model.

#include "../support/print_units.h"
#include "text/line_breaks.h"
#include "text/text_buffer.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::testing {

inline std::string to_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        utf8::append(out, c);
    }
    return out;
}

inline std::u32string to_utf32(std::string_view text) {
    std::u32string out;
    while (!text.empty()) {
        const utf8::Decoded d = utf8::decode(text);
        out.push_back(d.scalar);
        text.remove_prefix(d.length);
    }
    return out;
}

// Character index just past each line break, in order.
inline std::vector<std::uint64_t> break_ends(std::u32string_view text) {
    std::vector<std::uint64_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
            ends.push_back(i + 2);
            ++i;
        } else if (text::is_line_break(text[i])) {
            ends.push_back(i + 1);
        }
    }
    return ends;
}

inline LineIndex model_line_of(const std::vector<std::uint64_t>& ends, std::uint64_t pos) {
    return LineIndex(
        static_cast<std::uint64_t>(std::upper_bound(ends.begin(), ends.end(), pos) - ends.begin()));
}

inline CharIndex model_line_start(const std::vector<std::uint64_t>& ends, std::uint64_t line) {
    const std::uint64_t n = std::min<std::uint64_t>(line, ends.size());
    return CharIndex(n == 0 ? 0 : ends[n - 1]);
}

// Character positions where one chunk ends and the next begins: where the CR LF rule and
// the leaf edits meet.
inline std::vector<std::uint64_t> chunk_boundaries(const TextBuffer& rope) {
    std::vector<std::uint64_t> boundaries;
    std::uint64_t pos = 0;
    rope.for_each_chunk([&](std::string_view chunk) {
        pos += static_cast<std::uint64_t>(utf8::count_chars(chunk).value);
        boundaries.push_back(pos);
    });
    return boundaries;
}

inline void expect_matches(const TextBuffer& rope, const std::u32string& model) {
    ASSERT_EQ(rope.char_count(), CharIndex(model.size()));
    ASSERT_EQ(rope.byte_count(), ByteOffset(to_utf8(model).size()));
    ASSERT_EQ(rope.to_string(), to_utf8(model));
    ASSERT_EQ(rope.line_count(), LineIndex(break_ends(model).size() + 1));
    ASSERT_TRUE(rope.check_invariant());
}

} // namespace tovrin::testing
