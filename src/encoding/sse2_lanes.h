#pragma once
// The two SSE2 steps every block scan of this module takes: an unaligned 16-byte load, and the
// sum of 16 byte-lane counters. Only for x86-64, where SSE2 is always there.

#include <cstdint>
#include <emmintrin.h>

namespace tovrin::encoding::byte_scan {

inline __m128i load(const unsigned char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

inline std::uint64_t sum_bytes(__m128i counts) {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

} // namespace tovrin::encoding::byte_scan
