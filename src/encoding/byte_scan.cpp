/*
 * Counts line feeds, characters and four-byte leads in byte runs, finds where a plain or ASCII run
 * ends, and widens ASCII to UTF-16 units. The `portable` versions work on 64-bit words and are
 * compiled on every platform; the outer functions use 16-byte SSE2 blocks where available and
 * otherwise forward to them. The two scans with shared `finish_` helpers hand those the bytes that
 * whole blocks did not settle, so both versions treat tails alike. Each block loop tests `size -
 * i` before loading, so no load passes the end, and the subtraction cannot wrap because `i` never
 * exceeds `size`.
 */
#include "encoding/byte_scan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
// Where this stays undefined, the `#if` further down reads the name as 0 and picks the forwarding
// functions.
#define TOVRIN_HAVE_SSE2 1
#include "encoding/sse2_lanes.h"
#endif

namespace tovrin::encoding::byte_scan {

namespace portable {
namespace {

// The multiplication copies the value into all eight bytes: 0x0A gives 0x0A0A0A0A0A0A0A0A. No byte
// product exceeds 0xFF, so nothing carries.
constexpr std::uint64_t every_byte(unsigned char value) {
    return 0x0101010101010101ULL * value;
}
constexpr std::uint64_t high_bits = every_byte(0x80);
constexpr std::uint64_t low_bits = every_byte(0x7F);

std::uint64_t load_word(const unsigned char* bytes) {
    std::uint64_t word;
    // `bytes` may have any alignment, which memcpy allows. The machine's byte order does not
    // matter, since callers only count mask bits or test them for zero.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The high bit of each byte of the result is set exactly where `word` holds `value`; no
// carries cross bytes, so the mask has no false positives.
std::uint64_t bytes_equal(std::uint64_t word, unsigned char value) {
    const std::uint64_t x = word ^ every_byte(value);
    // A matching byte is 0 in `x`. Adding 0x7F to the low seven bits sets the high bit unless they
    // are all zero, and `| x` covers a byte of exactly 0x80. For CR, 0x0D gives 0x7F and ends as
    // 0x80, while 0x8D gives 0xFF and ends as 0. The largest sum is 0xFE, so no carry leaves a
    // byte.
    return ~(((x & low_bits) + low_bits) | x) & high_bits;
}

} // namespace

namespace {

// The exact end of a plain run, byte by byte, from where the whole blocks stopped.
std::size_t finish_plain_prefix(const unsigned char* bytes, std::size_t size, std::size_t i,
                                bool stop_at_non_ascii, std::uint64_t& lf_count) {
    // The block that stopped the caller's loop has not been counted, so its line feeds before the
    // stopping byte are added here exactly once.
    for (; i < size; ++i) {
        const unsigned char byte = bytes[i];
        if (byte == '\r' || (stop_at_non_ascii && byte >= 0x80)) {
            break;
        }
        lf_count += byte == '\n';
    }
    return i;
}

} // namespace

std::size_t plain_prefix(const unsigned char* bytes, std::size_t size, bool stop_at_non_ascii,
                         std::uint64_t& lf_count) {
    // With a zero mask the non-ASCII test can never fire, so one loop serves both modes.
    const std::uint64_t high_is_special = stop_at_non_ascii ? high_bits : 0;
    std::size_t i = 0;
    for (; size - i >= 16; i += 16) {
        const std::uint64_t a = load_word(bytes + i);
        const std::uint64_t b = load_word(bytes + i + 8);
        if ((bytes_equal(a, '\r') | bytes_equal(b, '\r') | ((a | b) & high_is_special)) != 0) {
            break;
        }
        lf_count += std::popcount(bytes_equal(a, '\n')) + std::popcount(bytes_equal(b, '\n'));
    }
    return finish_plain_prefix(bytes, size, i, stop_at_non_ascii, lf_count);
}

std::size_t ascii_prefix(const unsigned char* bytes, std::size_t size) {
    std::size_t i = 0;
    // Only whole ASCII words are skipped; the loop below finds the exact byte in the word that
    // failed, or in a tail shorter than eight.
    while (size - i >= 8 && (load_word(bytes + i) & high_bits) == 0) {
        i += 8;
    }
    while (i < size && bytes[i] < 0x80) {
        ++i;
    }
    return i;
}

std::uint64_t count_lf(const unsigned char* bytes, std::size_t size) {
    std::uint64_t count = 0;
    std::size_t i = 0;
    for (; size - i >= 8; i += 8) {
        count += std::popcount(bytes_equal(load_word(bytes + i), '\n'));
    }
    for (; i < size; ++i) {
        count += bytes[i] == '\n';
    }
    return count;
}

namespace {

// The counts of bytes [i, size), byte by byte, added to `counts`.
Utf8Counts finish_count_utf8(const unsigned char* bytes, std::size_t size, std::size_t i,
                             Utf8Counts counts) {
    for (; i < size; ++i) {
        const unsigned char byte = bytes[i];
        counts.lf += byte == '\n';
        // Counts every byte that is not a continuation byte (10xxxxxx), so a character counts
        // once, at its lead: E2 82 AC adds 1. This relies on the input being well-formed, as does
        // taking 0xF0 and up for a four-byte lead.
        counts.chars += (byte & 0xC0) != 0x80;
        counts.supplementary += byte >= 0xF0;
    }
    return counts;
}

} // namespace

Utf8Counts count_utf8(const unsigned char* bytes, std::size_t size) {
    Utf8Counts counts;
    std::size_t i = 0;
    for (; size - i >= 8; i += 8) {
        const std::uint64_t word = load_word(bytes + i);
        if ((word & high_bits) != 0) {
            // Each byte is judged by itself, so a sequence split across two words still counts
            // correctly. The running totals go in by value and come back increased.
            counts = finish_count_utf8(bytes + i, 8, 0, counts);
            continue;
        }
        counts.lf += std::popcount(bytes_equal(word, '\n'));
        counts.chars += 8;
    }
    return finish_count_utf8(bytes, size, i, counts);
}

std::size_t ascii_bytes_to_units(const unsigned char* bytes, std::size_t size, bool big_endian,
                                 unsigned char* out) {
    // Offset of the byte that carries the character within its unit: 'A' becomes 41 00 in
    // little-endian and 00 41 in big-endian.
    const std::size_t low = big_endian ? 1 : 0;
    std::size_t i = 0;
    for (; size - i >= 16; i += 16) {
        if (((load_word(bytes + i) | load_word(bytes + i + 8)) & high_bits) != 0) {
            break;
        }
        for (std::size_t k = 0; k < 16; ++k) {
            out[2 * (i + k) + low] = bytes[i + k];
            out[2 * (i + k) + 1 - low] = 0;
        }
    }
    // A multiple of 16, even when more ASCII follows; the caller has to convert the rest. `out`
    // needs two bytes for each byte consumed.
    return i;
}

} // namespace portable

#if TOVRIN_HAVE_SSE2

std::size_t plain_prefix(const unsigned char* bytes, std::size_t size, bool stop_at_non_ascii,
                         std::uint64_t& lf_count) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i high =
        stop_at_non_ascii ? _mm_set1_epi8(static_cast<char>(0x80)) : _mm_setzero_si128();
    std::size_t i = 0;
    bool stopped = false;
    // 64 bytes per step; each byte lane of `counts` gains at most 4 per step, so it is folded
    // into lf_count every 63 steps, before it could wrap.
    while (!stopped && size - i >= 64) {
        __m128i counts = _mm_setzero_si128();
        for (int step = 0; step < 63 && size - i >= 64; ++step) {
            const __m128i a = load(bytes + i);
            const __m128i b = load(bytes + i + 16);
            const __m128i c = load(bytes + i + 32);
            const __m128i d = load(bytes + i + 48);
            const __m128i crs =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(b, cr)),
                             _mm_or_si128(_mm_cmpeq_epi8(c, cr), _mm_cmpeq_epi8(d, cr)));
            const __m128i highs =
                _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), high);
            if (_mm_movemask_epi8(_mm_or_si128(crs, highs)) != 0) {
                // `i` stays at this block so that the 16-byte loop can locate the special byte.
                // The flag also ends the outer loop, which would otherwise retry the same block
                // forever.
                stopped = true;
                break;
            }
            const __m128i lfs =
                _mm_add_epi8(_mm_add_epi8(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(b, lf)),
                             _mm_add_epi8(_mm_cmpeq_epi8(c, lf), _mm_cmpeq_epi8(d, lf)));
            // A match compares as 0xFF, that is -1, so subtracting the sum adds up to 4 to a lane.
            // After 63 steps a lane holds at most 252; a 64th could bring it to 256, which wraps
            // to 0.
            counts = _mm_sub_epi8(counts, lfs);
            i += 64;
        }
        // Runs after a stop too, so the steps finished before it keep their line feeds.
        lf_count += sum_bytes(counts);
    }
    for (; size - i >= 16; i += 16) {
        const __m128i a = load(bytes + i);
        const auto special = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_and_si128(a, high))));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, lf)));
        if (special != 0) {
            const int stop = std::countr_zero(special);
            // Keeps only the line feeds before the stop: with `stop` at 5 the mask is 31, bits 0
            // to 4. `stop` is at most 15, so the shift stays in range.
            lf_count += std::popcount(lfs & ((1u << stop) - 1));
            return i + static_cast<std::size_t>(stop);
        }
        lf_count += std::popcount(lfs);
    }
    return portable::finish_plain_prefix(bytes, size, i, stop_at_non_ascii, lf_count);
}

std::size_t ascii_prefix(const unsigned char* bytes, std::size_t size) {
    std::size_t i = 0;
    for (; size - i >= 16; i += 16) {
        const int mask = _mm_movemask_epi8(load(bytes + i));
        if (mask != 0) {
            // Bit k of the mask is the high bit of byte k, so the lowest set bit is the first
            // non-ASCII byte: a mask of 0x0008 gives 3.
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
    while (i < size && bytes[i] < 0x80) {
        ++i;
    }
    return i;
}

std::uint64_t count_lf(const unsigned char* bytes, std::size_t size) {
    const __m128i lf = _mm_set1_epi8('\n');
    std::uint64_t count = 0;
    std::size_t i = 0;
    while (size - i >= 16) {
        __m128i counts = _mm_setzero_si128();
        // A lane gains at most 1 per block, so 255 blocks just fit in a byte.
        for (int step = 0; step < 255 && size - i >= 16; ++step, i += 16) {
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(load(bytes + i), lf));
        }
        count += sum_bytes(counts);
    }
    for (; i < size; ++i) {
        count += bytes[i] == '\n';
    }
    return count;
}

Utf8Counts count_utf8(const unsigned char* bytes, std::size_t size) {
    const __m128i lf = _mm_set1_epi8('\n');
    // As signed bytes the continuation bytes 0x80..0xBF lie below -64, and the leads of
    // four-byte sequences (0xF0 and up) between -16 and -1.
    const __m128i continuation_limit = _mm_set1_epi8(-64);
    const __m128i four_byte_floor = _mm_set1_epi8(-17);
    const __m128i zero = _mm_setzero_si128();
    Utf8Counts counts;
    std::uint64_t continuations = 0;
    std::size_t i = 0;
    // Each byte lane gains at most 1 per block, so the lanes are folded every 255 blocks.
    while (size - i >= 16) {
        __m128i lfs = zero;
        __m128i following = zero;
        __m128i four_byte_leads = zero;
        for (int step = 0; step < 255 && size - i >= 16; ++step, i += 16) {
            const __m128i block = load(bytes + i);
            lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(block, lf));
            if (_mm_movemask_epi8(block) == 0) {
                // An ASCII block has no continuation bytes or leads to add. The loop header still
                // advances `step` and `i`.
                continue;
            }
            following = _mm_sub_epi8(following, _mm_cmplt_epi8(block, continuation_limit));
            // ASCII bytes are also greater than -17 when signed, so the test for negative values
            // is needed to leave them out.
            four_byte_leads =
                _mm_sub_epi8(four_byte_leads, _mm_and_si128(_mm_cmpgt_epi8(block, four_byte_floor),
                                                            _mm_cmplt_epi8(block, zero)));
        }
        counts.lf += sum_bytes(lfs);
        continuations += sum_bytes(following);
        counts.supplementary += sum_bytes(four_byte_leads);
    }
    // Every byte that is not a continuation starts a character: 32 bytes with 10 continuations
    // hold 22. `i` covers whole blocks only, and the call below adds the tail.
    counts.chars = i - continuations;
    return portable::finish_count_utf8(bytes, size, i, counts);
}

std::size_t ascii_bytes_to_units(const unsigned char* bytes, std::size_t size, bool big_endian,
                                 unsigned char* out) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; size - i >= 16; i += 16) {
        const __m128i block = load(bytes + i);
        if (_mm_movemask_epi8(block) != 0) {
            break;
        }
        // The first argument supplies the lower address of each pair, so swapping the arguments
        // swaps the byte order.
        const __m128i low =
            big_endian ? _mm_unpacklo_epi8(zero, block) : _mm_unpacklo_epi8(block, zero);
        const __m128i high =
            big_endian ? _mm_unpackhi_epi8(zero, block) : _mm_unpackhi_epi8(block, zero);
        // Sixteen input bytes become 32 output bytes, hence the doubled offset and the second
        // store 16 bytes on.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), high);
    }
    return i;
}

#else

std::size_t plain_prefix(const unsigned char* bytes, std::size_t size, bool stop_at_non_ascii,
                         std::uint64_t& lf_count) {
    return portable::plain_prefix(bytes, size, stop_at_non_ascii, lf_count);
}
std::size_t ascii_prefix(const unsigned char* bytes, std::size_t size) {
    return portable::ascii_prefix(bytes, size);
}
std::uint64_t count_lf(const unsigned char* bytes, std::size_t size) {
    return portable::count_lf(bytes, size);
}
Utf8Counts count_utf8(const unsigned char* bytes, std::size_t size) {
    return portable::count_utf8(bytes, size);
}
std::size_t ascii_bytes_to_units(const unsigned char* bytes, std::size_t size, bool big_endian,
                                 unsigned char* out) {
    return portable::ascii_bytes_to_units(bytes, size, big_endian, out);
}

#endif

} // namespace tovrin::encoding::byte_scan
