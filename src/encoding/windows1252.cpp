/*
 * Converts windows-1252 bytes to UTF-8 text and maps single code points back to bytes. Both
 * directions share one table for 0x80..0x9F; outside that range a byte equals its code point.
 * Decoding copies ASCII runs whole and looks up the bytes between them one at a time.
 */
#include "encoding/windows1252.h"

#include "encoding/byte_scan.h"
#include "encoding/utf8.h"

#include <array>

namespace tovrin::encoding {
namespace {

// Indexed by byte - 0x80: byte 0x93 is entry 19, U+201C.
constexpr std::array<char16_t, 32> c1_range = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t windows1252_to_unicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? c1_range[byte - 0x80] : byte;
}

std::optional<unsigned char> unicode_to_windows1252(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<unsigned char>(code_point);
    }
    // U+0081 finds itself at index 1 and gives 0x81, while U+0080 has no entry and gives nothing.
    for (std::size_t i = 0; i < c1_range.size(); ++i) {
        if (c1_range[i] == code_point) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string decode_windows1252(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Sized in a first pass because a byte can grow to three, as 0x80 does when it becomes U+20AC.
    std::size_t decoded_size = 0;
    for (const unsigned char byte : bytes) {
        decoded_size += text::utf8::encoded_length(windows1252_to_unicode(byte));
    }
    std::string text;
    text.reserve(decoded_size);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t ascii = byte_scan::ascii_prefix(data + pos, bytes.size() - pos);
        text.append(bytes.substr(pos, ascii));
        pos += ascii;
        if (pos < bytes.size()) {
            text::utf8::append(text, windows1252_to_unicode(data[pos++]));
        }
    }
    return text;
}

} // namespace tovrin::encoding
