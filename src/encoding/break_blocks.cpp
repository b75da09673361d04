#include "encoding/break_blocks.h"

#include <array>
#include <bit>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#define TOVRIN_HAVE_SSSE3_DISPATCH 1
#include "encoding/sse2_lanes.h"

#include <immintrin.h>
#define TOVRIN_SSSE3 __attribute__((target("ssse3,popcnt")))
#endif

namespace tovrin::encoding::byte_scan {

#if TOVRIN_HAVE_SSSE3_DISPATCH

namespace {

// A bytes block needs itself, the byte after it and 16 more of output still to come; a units
// block needs itself, the unit after it and 16 more units (at least 8 bytes of output).
constexpr std::size_t min_bytes_left = 33;
constexpr std::size_t min_units_left = 24;

// For each 8-bit mask of bytes to keep, a shuffle that packs those bytes to the front in order.
constexpr std::array<std::uint64_t, 256> make_keep_shuffles() {
    std::array<std::uint64_t, 256> shuffles{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned count = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (((mask >> bit) & 1) != 0) {
                shuffles[mask] |= std::uint64_t{bit} << (8 * count++);
            }
        }
    }
    return shuffles;
}

constexpr std::array<std::uint64_t, 256> keep_shuffles = make_keep_shuffles();

TOVRIN_SSSE3 unsigned kept_count(unsigned keep) {
    return static_cast<unsigned>(_mm_popcnt_u32(keep));
}

// Stores the bytes of `block` whose bits are set in `keep`, in order, at `out` and returns
// their end. Each half of the block is one 8-byte store, whatever it keeps.
TOVRIN_SSSE3 unsigned char* store_kept(__m128i block, unsigned keep, unsigned char* out) {
    const unsigned low = keep & 0xFF;
    const __m128i shuffle =
        _mm_set_epi64x(static_cast<long long>(keep_shuffles[keep >> 8] + 0x0808080808080808ULL),
                       static_cast<long long>(keep_shuffles[low]));
    const __m128i packed = _mm_shuffle_epi8(block, shuffle);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kept_count(low)),
                     _mm_unpackhi_epi64(packed, packed));
    return out + kept_count(keep);
}

// Every CR, every LF and every CR LF pair a pass met, the pairs' own CRs and LFs included.
struct BreakBytes {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t pairs = 0;

    void add_to(encoding::EolTally& tally) const {
        tally.crlf += pairs;
        tally.cr += cr - pairs;
        tally.lf += lf - pairs;
    }
};

// Byte-lane counters of the same, each lane gaining at most one per block: folded into
// BreakBytes every 255 blocks, before a lane could wrap.
constexpr int blocks_per_fold = 255;
struct BreakLanes {
    __m128i cr = _mm_setzero_si128();
    __m128i lf = _mm_setzero_si128();
    __m128i pairs = _mm_setzero_si128();

    void add(__m128i is_cr, __m128i is_lf, __m128i is_pair) {
        cr = _mm_sub_epi8(cr, is_cr);
        lf = _mm_sub_epi8(lf, is_lf);
        pairs = _mm_sub_epi8(pairs, is_pair);
    }
    void fold_into(BreakBytes& bytes) const {
        bytes.cr += sum_bytes(cr);
        bytes.lf += sum_bytes(lf);
        bytes.pairs += sum_bytes(pairs);
    }
};

TOVRIN_SSSE3 BlockStep compact_ssse3(const unsigned char* bytes, std::size_t size,
                                     unsigned char* out, bool stop_at_non_ascii,
                                     encoding::EolTally& tally) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr_to_lf = _mm_set1_epi8('\r' ^ '\n');
    const __m128i positions = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    BreakBytes breaks;
    unsigned char* write = out;
    std::size_t i = 0;
    bool ends_in_pair = false;
    bool stopped = false;
    while (!stopped && size - i >= min_bytes_left) {
        BreakLanes lanes;
        for (int step = 0; step < blocks_per_fold && size - i >= min_bytes_left; ++step) {
            const __m128i block = load(bytes + i);
            if (stop_at_non_ascii && _mm_movemask_epi8(block) != 0) {
                stopped = true;
                break;
            }
            const __m128i is_cr = _mm_cmpeq_epi8(block, cr);
            const __m128i is_lf = _mm_cmpeq_epi8(block, lf);
            const __m128i is_pair = _mm_and_si128(is_cr, _mm_cmpeq_epi8(load(bytes + i + 1), lf));
            i += 16;
            lanes.add(is_cr, is_lf, is_pair);
            const auto drop = static_cast<unsigned>(_mm_movemask_epi8(is_pair));
            const __m128i lf_for_cr = _mm_xor_si128(block, _mm_and_si128(is_cr, cr_to_lf));
            if ((drop & (drop - 1)) == 0) {
                // At most one pair: the bytes after its CR move down one.
                const int at = std::countr_zero(drop | 0x10000u);
                const __m128i after =
                    _mm_cmpgt_epi8(positions, _mm_set1_epi8(static_cast<char>(at - 1)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(write),
                                 _mm_shuffle_epi8(lf_for_cr, _mm_sub_epi8(positions, after)));
                write += 16 - (drop != 0);
            } else {
                write = store_kept(lf_for_cr, ~drop & 0xFFFF, write);
            }
            ends_in_pair = (drop >> 15) != 0;
        }
        lanes.fold_into(breaks);
    }
    // The LF of a pair whose CR ended the last block goes with it.
    if (ends_in_pair) {
        *write++ = '\n';
        ++i;
        ++breaks.lf;
    }
    breaks.add_to(tally);
    return {i, static_cast<std::size_t>(write - out)};
}

TOVRIN_SSSE3 __m128i load_units(const unsigned char* units, bool big_endian) {
    const __m128i block = load(units);
    return big_endian ? _mm_or_si128(_mm_slli_epi16(block, 8), _mm_srli_epi16(block, 8)) : block;
}

// Each unit becomes two bytes, its UTF-8 lead (or the ASCII character) and its continuation
// byte, and the shuffle keeps the continuation bytes of two-byte characters only and drops the
// lead of each CR followed by LF.
template <bool Store>
TOVRIN_SSSE3 BlockStep utf16_ssse3(const unsigned char* units, std::size_t unit_count,
                                   bool big_endian, unsigned char* out, encoding::EolTally& tally) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i above_two_bytes = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i above_ascii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i cr_to_lf = _mm_set1_epi16('\r' ^ '\n');
    const __m128i low_bytes = _mm_set1_epi16(0x00FF);
    const __m128i high_bytes = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i lead_marker = _mm_set1_epi16(0x00C0);
    const __m128i six_bits = _mm_set1_epi16(0x003F);
    const __m128i continuation_marker = _mm_set1_epi16(static_cast<short>(0x8000));
    BreakBytes breaks;
    std::size_t written = 0;
    std::size_t i = 0;
    bool ends_in_pair = false;
    bool stopped = false;
    while (!stopped && unit_count - i >= min_units_left) {
        BreakLanes lanes;
        for (int step = 0; step < blocks_per_fold && unit_count - i >= min_units_left; ++step) {
            __m128i block = load_units(units + 2 * i, big_endian);
            const __m128i is_ascii = _mm_cmpeq_epi16(_mm_and_si128(block, above_ascii), zero);
            const __m128i is_cr = _mm_cmpeq_epi16(block, cr);
            const __m128i is_lf = _mm_cmpeq_epi16(block, lf);
            // Most blocks are ASCII without a break: one byte a unit.
            if (_mm_movemask_epi8(_mm_andnot_si128(_mm_or_si128(is_cr, is_lf), is_ascii)) ==
                0xFFFF) {
                if constexpr (Store) {
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written),
                                     _mm_packus_epi16(block, block));
                }
                written += 8;
                ends_in_pair = false;
                i += 8;
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(block, above_two_bytes), zero)) !=
                0xFFFF) {
                stopped = true;
                break;
            }
            const __m128i is_pair = _mm_and_si128(
                is_cr, _mm_cmpeq_epi16(load_units(units + 2 * i + 2, big_endian), lf));
            lanes.add(_mm_packs_epi16(is_cr, zero), _mm_packs_epi16(is_lf, zero),
                      _mm_packs_epi16(is_pair, zero));
            block = _mm_xor_si128(block, _mm_and_si128(is_cr, cr_to_lf));
            const __m128i lead = _mm_or_si128(
                _mm_and_si128(is_ascii, block),
                _mm_andnot_si128(is_ascii, _mm_or_si128(_mm_srli_epi16(block, 6), lead_marker)));
            const __m128i trail = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(block, six_bits), 8),
                                               continuation_marker);
            const auto keep = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                _mm_andnot_si128(is_pair, low_bytes), _mm_andnot_si128(is_ascii, high_bytes))));
            if constexpr (Store) {
                written = static_cast<std::size_t>(
                    store_kept(_mm_or_si128(lead, trail), keep, out + written) - out);
            } else {
                written += kept_count(keep);
            }
            ends_in_pair = (_mm_movemask_epi8(is_pair) >> 15) != 0;
            i += 8;
        }
        lanes.fold_into(breaks);
    }
    // The LF of a pair whose CR ended the last block goes with it.
    if (ends_in_pair) {
        if constexpr (Store) {
            out[written] = '\n';
        }
        ++written;
        ++i;
        ++breaks.lf;
    }
    breaks.add_to(tally);
    return {i, written};
}

bool has_ssse3() {
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
}

} // namespace

BlockStep compact_line_breaks(const unsigned char* bytes, std::size_t size, unsigned char* out,
                              bool stop_at_non_ascii, encoding::EolTally& tally) {
    if (!has_ssse3()) {
        return {};
    }
    return compact_ssse3(bytes, size, out, stop_at_non_ascii, tally);
}

BlockStep utf16_to_utf8(const unsigned char* units, std::size_t unit_count, bool big_endian,
                        unsigned char* out, encoding::EolTally& tally) {
    if (!has_ssse3()) {
        return {};
    }
    return out != nullptr ? utf16_ssse3<true>(units, unit_count, big_endian, out, tally)
                          : utf16_ssse3<false>(units, unit_count, big_endian, out, tally);
}

#else

BlockStep compact_line_breaks(const unsigned char*, std::size_t, unsigned char*, bool,
                              encoding::EolTally&) {
    return {};
}

BlockStep utf16_to_utf8(const unsigned char*, std::size_t, bool, unsigned char*,
                        encoding::EolTally&) {
    return {};
}

#endif

} // namespace tovrin::encoding::byte_scan
