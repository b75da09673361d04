#include "encoding/utf8.h"

#include "encoding/byte_scan.h"

namespace tovrin {
namespace {

const unsigned char* as_bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

Utf8Step read_utf8(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The second byte has a narrower range after E0, ED, F0 and F4; that is what rules out
    // overlong forms, surrogates and values above U+10FFFF.
    int continuation_count = 0;
    char32_t code_point = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation_count = 1;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation_count = 2;
        code_point = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation_count = 3;
        code_point = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {utf8::replacement_character, 1, false};
    }
    std::uint8_t length = 1;
    for (int k = 0; k < continuation_count; ++k) {
        if (pos + length >= text.size()) {
            return {utf8::replacement_character, length, false};
        }
        const auto next = static_cast<unsigned char>(text[pos + length]);
        if (next < low || next > high) {
            return {utf8::replacement_character, length, false};
        }
        code_point = (code_point << 6) | (next & 0x3F);
        ++length;
        low = 0x80;
        high = 0xBF;
    }
    return {code_point, length, true};
}

bool all_non_ascii_scalars(std::string_view text, bool (*accept)(char32_t)) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos += byte_scan::ascii_prefix(as_bytes(text) + pos, text.size() - pos);
        if (pos == text.size()) {
            break;
        }
        const Utf8Step step = read_utf8(text, pos);
        if (!step.valid || !accept(step.code_point)) {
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
        const Utf8Step step = read_utf8(bytes, pos);
        if (step.valid) {
            result.text.append(bytes.substr(pos, step.length));
        } else {
            utf8::append(result.text, utf8::replacement_character);
            result.replaced = true;
        }
        pos += step.length;
    }
    return result;
}

} // namespace tovrin
