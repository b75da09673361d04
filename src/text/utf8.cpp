/*
 * Counts, locates, decodes and encodes UTF-8 characters. Counting and locating rest on each
 * character of valid text having exactly one byte that is not a continuation byte, so they take
 * eight bytes at a time and finish the tail singly. decode instead checks every byte it accepts.
 */
#include "text/utf8.h"

#include "text/word_scan.h"

namespace tovrin::text::utf8 {
namespace {

// The high bit of every continuation byte (10xxxxxx) of a word.
constexpr std::uint64_t continuation_bits(std::uint64_t word) {
    // The shift brings each byte's bit 6 up to bit 7, so a mark stays where bit 7 is set and bit 6
    // clear: A9 is marked, C3 is not. Bits carried in from a neighbouring byte land in bit 0 and
    // are masked off.
    return word & ~(word << 1) & text::word_scan::high_bits;
}

} // namespace

text::CharDelta count_chars(std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    std::uint64_t continuations = 0;
    for (; left >= 8; p += 8, left -= 8) {
        continuations += text::word_scan::count_marked(continuation_bits(text::word_scan::load(p)));
    }
    for (; left > 0; ++p, --left) {
        continuations += is_continuation(*p) ? 1 : 0;
    }
    return text::CharDelta(static_cast<std::int64_t>(text.size() - continuations));
}

text::ByteOffset byte_offset(std::string_view text, text::CharIndex index) {
    std::uint64_t remaining = index.value;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const auto starts =
            static_cast<std::uint64_t>(8 - text::word_scan::count_marked(continuation_bits(
                                               text::word_scan::load(text.data() + i))));
        // On equality the whole word is passed, since the wanted character starts after it. With
        // eight ASCII bytes, a two-byte character and "x", index 9 leaves 1 after the first word,
        // and the byte loop returns offset 10.
        if (remaining < starts) {
            break;
        }
        remaining -= starts;
    }
    for (; i < text.size(); ++i) {
        if (is_continuation(text[i])) {
            continue;
        }
        if (remaining == 0) {
            return text::ByteOffset(i);
        }
        --remaining;
    }
    return text::ByteOffset(text.size());
}

Decoded decode(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The second byte has a narrower range after E0, ED, F0 and F4; that is what rules out
    // overlong forms, surrogates and values above U+10FFFF.
    std::size_t continuations = 0;
    char32_t scalar = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        scalar = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        scalar = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // 80 to C1 and F5 to FF cannot begin a well-formed sequence.
        return {replacement_character, 1, false};
    }
    std::size_t length = 1;
    for (; length <= continuations; ++length) {
        if (length == text.size()) {
            return {replacement_character, length, false};
        }
        const auto next = static_cast<unsigned char>(text[length]);
        // The rejected byte is not counted in length, so the next decode starts on it: E2 82 41
        // gives length 2, then "A".
        if (next < low || next > high) {
            return {replacement_character, length, false};
        }
        // E2 82 AC builds up as 2, 82, 20AC in hex.
        scalar = (scalar << 6) | (next & 0x3F);
        // Only the second byte can have a narrowed range; later ones take any continuation byte.
        low = 0x80;
        high = 0xBF;
    }
    return {scalar, length, true};
}

std::string encode(char32_t scalar) {
    std::string out;
    append(out, scalar);
    return out;
}

} // namespace tovrin::text::utf8
