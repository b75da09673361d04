#include "text/word_starts.h"

#include "text/unicode.h"
#include "text/utf8.h"
#include "text/word_scan.h"

namespace tovrin::text {
namespace {

using namespace word_scan;

// White space among ASCII characters: TAB, LF, VT, FF, CR and space.
constexpr bool is_ascii_space(unsigned char byte) {
    return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20;
}

// Eight ASCII bytes at a time: the high bit of every white space byte, and of every byte that
// starts a word given whether the byte before the word is white space.
std::uint64_t count_ascii_word(std::uint64_t word, bool& after_space) {
    const std::uint64_t space = bytes_between(word, 0x09, 0x0E) | bytes_equal(word, 0x20);
    const std::uint64_t before_space = (space << 8) | (after_space ? 0x80 : 0);
    after_space = (space >> 63) != 0;
    return count_marked(~space & before_space & high_bits);
}

} // namespace

std::uint64_t count_word_starts(std::string_view utf8, bool& after_space) {
    std::uint64_t words = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        if constexpr (std::endian::native == std::endian::little) {
            if (utf8.size() - i >= 8) {
                const std::uint64_t word = load(utf8.data() + i);
                if ((word & high_bits) == 0) {
                    words += count_ascii_word(word, after_space);
                    i += 8;
                    continue;
                }
            }
        }
        const auto byte = static_cast<unsigned char>(utf8[i]);
        bool space = false;
        if (byte < 0x80) {
            space = is_ascii_space(byte);
            ++i;
        } else {
            const utf8::Decoded decoded = utf8::decode(utf8.substr(i));
            space = unicode::is_white_space(decoded.scalar);
            i += decoded.length;
        }
        words += (!space && after_space) ? 1 : 0;
        after_space = space;
    }
    return words;
}

} // namespace tovrin::text
