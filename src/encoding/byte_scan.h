#pragma once
// Block-at-a-time scans behind the decoders and encoders: SSE2 on x86-64, 64-bit words
// elsewhere. Each function handles only the leading part of its input that it can do in
// whole blocks and returns how far it got; the caller finishes byte by byte.

#include <cstddef>
#include <cstdint>

namespace tovrin::encoding::byte_scan {

// Length of the leading run of bytes that are not CR and, when `stop_at_non_ascii` is set,
// below 0x80, exact to the byte. The LFs inside the run are added to `lf_count`.
std::size_t plain_prefix(const unsigned char* bytes, std::size_t size, bool stop_at_non_ascii,
                         std::uint64_t& lf_count);

// Length of the leading ASCII run, exact to the byte.
std::size_t ascii_prefix(const unsigned char* bytes, std::size_t size);

// Number of LF bytes.
std::uint64_t count_lf(const unsigned char* bytes, std::size_t size);

// What the size of well-formed UTF-8 text in another encoding depends on.
struct Utf8Counts {
    std::uint64_t lf = 0;
    std::uint64_t chars = 0;
    // Characters above U+FFFF (four-byte sequences), which take two UTF-16 code units.
    std::uint64_t supplementary = 0;
    friend bool operator==(const Utf8Counts&, const Utf8Counts&) = default;
};
Utf8Counts count_utf8(const unsigned char* bytes, std::size_t size);

// Widens the leading run of 16-byte ASCII blocks into UTF-16 code units (two bytes each).
// Returns the number of bytes consumed.
std::size_t ascii_bytes_to_units(const unsigned char* bytes, std::size_t size, bool big_endian,
                                 unsigned char* out);

// The 64-bit-word versions of the same scans, used where SSE2 is missing; declared here so
// that tests can hold them against the vector versions on x86-64.
namespace portable {
std::size_t plain_prefix(const unsigned char* bytes, std::size_t size, bool stop_at_non_ascii,
                         std::uint64_t& lf_count);
std::size_t ascii_prefix(const unsigned char* bytes, std::size_t size);
std::uint64_t count_lf(const unsigned char* bytes, std::size_t size);
Utf8Counts count_utf8(const unsigned char* bytes, std::size_t size);
std::size_t ascii_bytes_to_units(const unsigned char* bytes, std::size_t size, bool big_endian,
                                 unsigned char* out);
} // namespace portable

} // namespace tovrin::encoding::byte_scan
