/*
 * Tries the possible encodings of a byte string in turn and passes the bytes to the matching
 * converter; every branch ends in `decoded`, which derives the line-break results from the tally.
 * The order matters: ASCII text stored as UTF-16 is also well-formed UTF-8, because zero bytes are
 * valid there, so the zero-byte test must precede the UTF-8 check.
 */
#include "encoding/decode.h"

#include "encoding/line_endings.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tovrin::encoding {
namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_mark = "\xFF\xFE";
constexpr std::string_view utf16be_mark = "\xFE\xFF";
constexpr std::size_t utf16_sniff_limit = 4096;

// UTF-16 without a mark: in more than 60 % of the first code units one byte is zero, and in
// fewer than 10 % the other one is.
std::optional<ByteOrder> sniff_utf16(std::string_view bytes) {
    // An odd length cannot be whole code units, and fewer than two units are too little to judge
    // by.
    if (bytes.size() < 4 || bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const std::size_t pairs = std::min(bytes.size(), utf16_sniff_limit) / 2;
    std::size_t zero_first = 0;
    std::size_t zero_second = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        zero_first += bytes[2 * i] == '\0';
        zero_second += bytes[2 * i + 1] == '\0';
    }
    // ASCII in little-endian has its zero byte second. Of 100 pairs, at least 61 must have that
    // zero and at most 9 a zero first byte.
    if (10 * zero_second > 6 * pairs && 10 * zero_first < pairs) {
        return ByteOrder::Little;
    }
    if (10 * zero_first > 6 * pairs && 10 * zero_second < pairs) {
        return ByteOrder::Big;
    }
    return std::nullopt;
}

Decoded decoded(std::string text, Encoding encoding, const EolTally& tally, bool invalid) {
    return {std::move(text), encoding, majority_eol(tally), invalid, mixed_eols(tally)};
}

Decoded from_utf16(std::string bytes, std::size_t skip, ByteOrder order) {
    Utf16Decoded utf16 = decode_utf16(std::move(bytes), skip, order);
    return decoded(std::move(utf16.text),
                   order == ByteOrder::Little ? Encoding::Utf16Le : Encoding::Utf16Be, utf16.tally,
                   utf16.replaced);
}

} // namespace

Decoded decode(std::string bytes) {
    // Refers to the buffer of `bytes`, so it must not be read once a branch has moved or rewritten
    // them.
    const std::string_view view(bytes);
    if (view.starts_with(utf8_mark)) {
        const NormalisedBytes scan = normalise_and_check_utf8(bytes, utf8_mark.size());
        if (scan.valid_utf8) {
            return decoded(std::move(bytes), Encoding::Utf8Bom, scan.tally, false);
        }
        // The mark settles the encoding, so malformed text is repaired and flagged rather than
        // tried as windows-1252.
        LossyUtf8 lossy = decode_utf8_lossy(bytes);
        return decoded(std::move(lossy.text), Encoding::Utf8Bom, scan.tally, true);
    }
    if (view.starts_with(utf16le_mark)) {
        return from_utf16(std::move(bytes), utf16le_mark.size(), ByteOrder::Little);
    }
    if (view.starts_with(utf16be_mark)) {
        return from_utf16(std::move(bytes), utf16be_mark.size(), ByteOrder::Big);
    }
    if (const std::optional<ByteOrder> order = sniff_utf16(view)) {
        return from_utf16(std::move(bytes), 0, *order);
    }
    const NormalisedBytes scan = normalise_and_check_utf8(bytes);
    if (scan.valid_utf8) {
        return decoded(std::move(bytes), Encoding::Utf8, scan.tally, false);
    }
    return decoded(decode_windows1252(bytes), Encoding::Ansi, scan.tally, false);
}

} // namespace tovrin::encoding
