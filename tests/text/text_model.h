#pragma once
// A plain model of the rope for differential tests: UTF-32 text and a naive line model. It
// encodes, decodes and finds line breaks on its own, so that a fault in the text module's
// UTF-8 helpers or line-break rules shows up as a difference instead of being copied here.

#include "../support/print_units.h"
#include "text/text_buffer.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::testing {

inline std::string to_utf8(std::u32string_view text) {
    std::string out;
    const auto put = [&](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    for (const char32_t c : text) {
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Decodes valid UTF-8, which is all the rope ever hands out.
inline std::u32string to_utf32(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

inline bool model_is_break(char32_t c) {
    switch (c) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        return false;
    }
}

// Character index just past each line break, in order.
inline std::vector<std::uint64_t> break_ends(std::u32string_view text) {
    std::vector<std::uint64_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
            ends.push_back(i + 2);
            ++i;
        } else if (model_is_break(text[i])) {
            ends.push_back(i + 1);
        }
    }
    return ends;
}

inline text::LineIndex model_line_of(const std::vector<std::uint64_t>& ends, std::uint64_t pos) {
    return text::LineIndex(
        static_cast<std::uint64_t>(std::upper_bound(ends.begin(), ends.end(), pos) - ends.begin()));
}

inline text::CharIndex model_line_start(const std::vector<std::uint64_t>& ends,
                                        std::uint64_t line) {
    const std::uint64_t n = std::min<std::uint64_t>(line, ends.size());
    return text::CharIndex(n == 0 ? 0 : ends[n - 1]);
}

// Character positions where one chunk ends and the next begins: where the CR LF rule and
// the leaf edits meet.
inline std::vector<std::uint64_t> chunk_boundaries(const text::TextBuffer& rope) {
    std::vector<std::uint64_t> boundaries;
    std::uint64_t pos = 0;
    rope.for_each_chunk([&](std::string_view chunk) {
        pos += to_utf32(chunk).size();
        boundaries.push_back(pos);
    });
    return boundaries;
}

// The whole rope against the model, the last line's start included: a break counted twice
// or not at all shows there first.
inline void expect_matches(const text::TextBuffer& rope, const std::u32string& model) {
    const std::string bytes = to_utf8(model);
    const std::vector<std::uint64_t> ends = break_ends(model);
    ASSERT_EQ(rope.char_count(), text::CharIndex(model.size()));
    ASSERT_EQ(rope.byte_count(), text::ByteOffset(bytes.size()));
    ASSERT_EQ(rope.to_string(), bytes);
    ASSERT_EQ(rope.line_count(), text::LineIndex(ends.size() + 1));
    ASSERT_EQ(rope.line_start(text::LineIndex(ends.size())), model_line_start(ends, ends.size()));
    ASSERT_TRUE(rope.check_invariant());
}

} // namespace tovrin::testing
