#include "text/measure.h"

#include "text/line_breaks.h"
#include "text/utf8.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#define TOVRIN_HAVE_SSE2 1
#include <emmintrin.h>
#endif

namespace tovrin::text {

Metrics measure_portable(std::string_view bytes) {
    return {ByteDelta(bytes.size()), utf8::count_chars(bytes), LineDelta(count_line_breaks(bytes))};
}

#if TOVRIN_HAVE_SSE2

namespace {

__m128i load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__m128i set(unsigned char byte) {
    return _mm_set1_epi8(static_cast<char>(byte));
}

std::uint64_t sum_bytes(__m128i counts) {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

// 0xFF in each byte lane of block p[0, 16) where a line break is counted, given the two
// bytes before it (p[-2] and p[-1] must be readable). As in count_line_breaks, a break is
// counted at its last byte, a CR LF pair at its CR.
__m128i break_lanes(const char* p) {
    const __m128i x = load(p);
    const __m128i before = load(p - 1);
    // LF to CR are the only bytes above 9 and below 14 when read as signed.
    const __m128i controls =
        _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(9)), _mm_cmplt_epi8(x, _mm_set1_epi8(14)));
    const __m128i lf_after_cr =
        _mm_and_si128(_mm_cmpeq_epi8(x, set('\n')), _mm_cmpeq_epi8(before, set('\r')));
    __m128i lanes = _mm_andnot_si128(lf_after_cr, controls);
    if (_mm_movemask_epi8(x) == 0) {
        return lanes;
    }
    const __m128i nel =
        _mm_and_si128(_mm_cmpeq_epi8(x, set(0x85)), _mm_cmpeq_epi8(before, set(0xC2)));
    const __m128i ls_ps_end =
        _mm_or_si128(_mm_cmpeq_epi8(x, set(0xA8)), _mm_cmpeq_epi8(x, set(0xA9)));
    const __m128i ls_ps = _mm_and_si128(_mm_and_si128(ls_ps_end, _mm_cmpeq_epi8(before, set(0x80))),
                                        _mm_cmpeq_epi8(load(p - 2), set(0xE2)));
    return _mm_or_si128(lanes, _mm_or_si128(nel, ls_ps));
}

} // namespace

Metrics measure(std::string_view bytes) {
    constexpr std::size_t block = 16;
    // The vector loop reads the two bytes before each block, so it starts at the second
    // block and the first one is counted with the word scan.
    if (bytes.size() < 2 * block) {
        return measure_portable(bytes);
    }
    const char* p = bytes.data();
    std::uint64_t continuations = 0;
    std::uint64_t breaks = count_line_breaks(bytes.substr(0, block));
    std::size_t i = block;
    const __m128i continuation_limit = _mm_set1_epi8(-64);
    while (bytes.size() - i >= block) {
        // Each byte lane gains at most 1 per step; fold before 255 steps.
        __m128i continuation_counts = _mm_setzero_si128();
        __m128i break_counts = _mm_setzero_si128();
        for (int step = 0; step < 255 && bytes.size() - i >= block; ++step, i += block) {
            // Continuation bytes 80 to BF are the bytes below C0 when read as signed.
            continuation_counts =
                _mm_sub_epi8(continuation_counts, _mm_cmplt_epi8(load(p + i), continuation_limit));
            break_counts = _mm_sub_epi8(break_counts, break_lanes(p + i));
        }
        continuations += sum_bytes(continuation_counts);
        breaks += sum_bytes(break_counts);
    }
    // The tail keeps its two bytes of context: counting is causal, so the breaks counted in
    // those two bytes alone are the same as in the longer stretch and come off again.
    const std::string_view tail = bytes.substr(i - 2);
    breaks += count_line_breaks(tail) - count_line_breaks(tail.substr(0, 2));
    const CharDelta chars = utf8::count_chars(bytes.substr(0, block)) +
                            CharDelta(static_cast<std::int64_t>(i - block - continuations)) +
                            utf8::count_chars(bytes.substr(i));
    return {ByteDelta(bytes.size()), chars, LineDelta(breaks)};
}

#else

Metrics measure(std::string_view bytes) {
    return measure_portable(bytes);
}

#endif

} // namespace tovrin::text
