#include "text/utf8.h"

#include "text/word_scan.h"

namespace tovrin::utf8 {
namespace {

// The high bit of every continuation byte (10xxxxxx) of a word.
constexpr std::uint64_t continuation_bits(std::uint64_t word) {
    return word & ~(word << 1) & text::word_scan::high_bits;
}

} // namespace

CharDelta count_chars(std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    std::uint64_t continuations = 0;
    for (; left >= 8; p += 8, left -= 8) {
        continuations += text::word_scan::count_marked(continuation_bits(text::word_scan::load(p)));
    }
    for (; left > 0; ++p, --left) {
        continuations += is_continuation(*p) ? 1 : 0;
    }
    return CharDelta(static_cast<std::int64_t>(text.size() - continuations));
}

ByteOffset byte_offset(std::string_view text, CharIndex index) {
    std::uint64_t remaining = index.value;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const auto starts =
            static_cast<std::uint64_t>(8 - text::word_scan::count_marked(continuation_bits(
                                               text::word_scan::load(text.data() + i))));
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
            return ByteOffset(i);
        }
        --remaining;
    }
    return ByteOffset(text.size());
}

Decoded decode(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {replacement_character, 1};
    }
    if (text.size() < length) {
        return {replacement_character, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_continuation(text[i])) {
            return {replacement_character, 1};
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < minimum || !is_scalar_value(value)) {
        return {replacement_character, 1};
    }
    return {value, length};
}

std::string encode(char32_t scalar) {
    std::string out;
    append(out, scalar);
    return out;
}

} // namespace tovrin::utf8
