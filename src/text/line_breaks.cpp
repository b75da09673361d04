#include "text/line_breaks.h"

#include "text/word_scan.h"

#include <array>

namespace tovrin::text {
namespace {

// A break is counted at its last byte, except that a CR LF pair is counted at the CR; so
// whether byte i counts depends only on the bytes at and before it.
bool counts_at(std::string_view text, std::size_t i, bool after_cr) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b >= '\n' && b <= '\r') {
        const bool previous_is_cr = i == 0 ? after_cr : text[i - 1] == '\r';
        return !(b == '\n' && previous_is_cr);
    }
    if (b == 0x85) {
        return i >= 1 && byte(i - 1) == 0xC2;
    }
    if (b == 0xA8 || b == 0xA9) {
        return i >= 2 && byte(i - 1) == 0x80 && byte(i - 2) == 0xE2;
    }
    return false;
}

// Bytes of a word that may end a break outside ASCII: the last bytes of NEL, LS and PS, and
// the ASCII controls LF to CR among the other bytes.
std::uint64_t non_ascii_candidates(std::uint64_t word) {
    using namespace word_scan;
    return bytes_between(word, '\n', '\r' + 1) | bytes_equal(word, 0x85) | bytes_equal(word, 0xA8) |
           bytes_equal(word, 0xA9);
}

// The word that ends one byte before position i, so that each of its bytes lines up with
// the byte before the corresponding byte of the word at i.
std::uint64_t previous_bytes(std::string_view text, std::size_t i, bool after_cr) {
    if (i > 0) {
        return word_scan::load(text.data() + i - 1);
    }
    std::array<char, 8> bytes{};
    bytes[0] = after_cr ? '\r' : '\0';
    std::memcpy(bytes.data() + 1, text.data(), 7);
    return word_scan::load(bytes.data());
}

inline std::uint64_t count_in_word(std::string_view text, std::size_t i, bool after_cr) {
    using namespace word_scan;
    const std::uint64_t word = load(text.data() + i);
    if ((word & high_bits) == 0) {
        // With no high bit set, adding cannot carry from one byte into the next.
        const std::uint64_t controls =
            (word + ones * (0x80 - '\n')) & ~(word + ones * (0x80 - ('\r' + 1))) & high_bits;
        if (controls == 0) {
            return 0;
        }
        const std::uint64_t line_feeds = bytes_equal(word, '\n');
        if (line_feeds == 0) {
            return count_marked(controls);
        }
        const std::uint64_t after_cr_bytes = bytes_equal(previous_bytes(text, i, after_cr), '\r');
        return count_marked(controls) - count_marked(line_feeds & after_cr_bytes);
    }
    if (non_ascii_candidates(word) == 0) {
        return 0;
    }
    std::uint64_t count = 0;
    for (std::size_t k = i; k < i + 8; ++k) {
        count += counts_at(text, k, after_cr) ? 1 : 0;
    }
    return count;
}

} // namespace

std::uint64_t count_line_breaks(std::string_view text, bool after_cr) {
    std::uint64_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        count += count_in_word(text, i, after_cr);
    }
    for (; i < text.size(); ++i) {
        count += counts_at(text, i, after_cr) ? 1 : 0;
    }
    return count;
}

std::size_t end_of_line_break(std::string_view text, std::uint64_t n) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t in_word = count_in_word(text, i, false);
        if (in_word >= n) {
            break;
        }
        n -= in_word;
    }
    for (; i < text.size(); ++i) {
        if (!counts_at(text, i, false)) {
            continue;
        }
        if (--n == 0) {
            const bool cr_lf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            return i + (cr_lf ? 2 : 1);
        }
    }
    return std::string_view::npos;
}

} // namespace tovrin::text
