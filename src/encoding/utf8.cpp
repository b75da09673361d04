/*
 * Checks and repairs UTF-8 by stepping over runs of ASCII at once and decoding one character at a
 * time between them. Validation stops at the first malformed sequence, while the lossy decoder
 * puts U+FFFD in its place and goes on.
 */
#include "encoding/utf8.h"

#include "encoding/byte_scan.h"

namespace tovrin::encoding {
namespace {

const unsigned char* as_bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

bool all_non_ascii_scalars(std::string_view text, bool (*accept)(char32_t)) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos += byte_scan::ascii_prefix(as_bytes(text) + pos, text.size() - pos);
        if (pos == text.size()) {
            break;
        }
        const text::utf8::Decoded step = text::utf8::decode(text.substr(pos));
        // Validity is tested first, so `accept` sees neither malformed input nor ASCII; an empty
        // text passes.
        if (!step.valid || !accept(step.scalar)) {
            return false;
        }
        pos += step.length;
    }
    return true;
}

bool is_valid_utf8(std::string_view text) {
    return all_non_ascii_scalars(text, [](char32_t) { return true; });
}

LossyUtf8 decode_utf8_lossy(std::string_view bytes) {
    LossyUtf8 result;
    // Enough for well-formed input, which is copied unchanged. U+FFFD takes three bytes, so
    // replacing a single bad byte makes the text two longer and may reallocate.
    result.text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t ascii =
            byte_scan::ascii_prefix(as_bytes(bytes) + pos, bytes.size() - pos);
        result.text.append(bytes.substr(pos, ascii));
        pos += ascii;
        if (pos == bytes.size()) {
            break;
        }
        const text::utf8::Decoded step = text::utf8::decode(bytes.substr(pos));
        if (step.valid) {
            result.text.append(bytes.substr(pos, step.length));
        } else {
            text::utf8::append(result.text, text::utf8::replacement_character);
            result.replaced = true;
        }
        pos += step.length;
    }
    return result;
}

} // namespace tovrin::encoding
