// Decoding any bytes and encoding any decoded text.
//
// Properties checked on every input:
// - decode never fails or crashes; its text is valid UTF-8 and holds no CR;
// - the invalid-bytes flag is only ever set on the UTF-8-with-mark and UTF-16 paths;
// - input that is valid UTF-8, holds no CR and does not begin with a byte-order mark
//   (EF BB BF, FF FE or FE FF) is decoded as Utf8, unless the UTF-16 sniffing took it; when
//   it is decoded as Utf8, encoding the text as Utf8 with Lf gives the input back exactly;
// - for every encoding with a mark and every line ending, decoding encode(text) gives the
//   text back; without a mark (Utf8, Ansi) the detection may read the bytes differently
//   (windows-1252 bytes can be valid UTF-8), so there the text must come back whenever the
//   detected encoding is the one written, and the byte conversion itself must always
//   round-trip for text windows-1252 can represent;
// - the decoded text is what a plain one-character-at-a-time reading gives: for UTF-8 (with a
//   mark when the rest is valid), windows-1252, and UTF-16 with a mark and no unpaired
//   surrogate.

#include "encoding/decode.h"
#include "encoding/encode.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tovrin;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool has_mark(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
           bytes.starts_with("\xFE\xFF");
}

// The line breaks of `text` as the decoder must leave them, one character at a time: CR LF and
// a lone CR become LF.
std::string reference_breaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        }
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 units after the mark, decoded one at a time; nothing for an odd byte count or an
// unpaired surrogate, whose replacement is left to the other properties.
std::optional<std::string> reference_utf16(std::string_view units, bool big_endian) {
    if (units.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(units[2 * i]);
        const auto second = static_cast<unsigned char>(units[2 * i + 1]);
        return static_cast<char32_t>(big_endian ? (first << 8 | second) : (second << 8 | first));
    };
    std::string out;
    const std::size_t count = units.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) < 0xE000) {
            append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            return std::nullopt;
        } else {
            append_utf8(out, u);
        }
    }
    return reference_breaks(out);
}

// What the decoder's fast paths must agree with, where a plain reading is simple to give.
void check_against_reference(const std::string& input, const encoding::Decoded& decoded) {
    const std::string_view bytes = input;
    switch (decoded.encoding) {
    case encoding::Encoding::Utf8:
        check(decoded.text == reference_breaks(bytes));
        break;
    case encoding::Encoding::Utf8Bom:
        if (encoding::is_valid_utf8(bytes.substr(3))) {
            check(decoded.text == reference_breaks(bytes.substr(3)));
        }
        break;
    case encoding::Encoding::Ansi:
        check(decoded.text == reference_breaks(encoding::decode_windows1252(input)));
        break;
    case encoding::Encoding::Utf16Le:
    case encoding::Encoding::Utf16Be:
        if (has_mark(bytes) && !bytes.starts_with("\xEF\xBB\xBF")) {
            const auto expected =
                reference_utf16(bytes.substr(2), decoded.encoding == encoding::Encoding::Utf16Be);
            check(!expected || decoded.text == *expected);
        }
        break;
    }
}

void check_round_trips(const std::string& text) {
    const bool fits_ansi = encoding::representable_in_ansi(text);
    for (const encoding::Encoding encoding : encoding::all_encodings) {
        if (encoding == encoding::Encoding::Ansi && !fits_ansi) {
            continue;
        }
        for (const encoding::Eol eol : encoding::all_eols) {
            const std::string bytes = encode(text, encoding, eol);
            const encoding::Decoded again = encoding::decode(bytes);
            const bool marked = encoding == encoding::Encoding::Utf8Bom ||
                                encoding == encoding::Encoding::Utf16Le ||
                                encoding == encoding::Encoding::Utf16Be;
            if (marked) {
                check(again.encoding == encoding);
            }
            if (marked || again.encoding == encoding) {
                check(again.text == text);
                check(!again.invalid_bytes);
            }
        }
    }
    if (fits_ansi) {
        check(encoding::decode_windows1252(
                  encode(text, encoding::Encoding::Ansi, encoding::Eol::Lf)) == text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const encoding::Decoded decoded = encoding::decode(input);

    check(decoded.text.find('\r') == std::string::npos);
    check(encoding::is_valid_utf8(decoded.text));
    if (decoded.encoding == encoding::Encoding::Utf8 ||
        decoded.encoding == encoding::Encoding::Ansi) {
        check(!decoded.invalid_bytes);
    }

    if (encoding::is_valid_utf8(input) && input.find('\r') == std::string::npos &&
        !has_mark(input)) {
        check(decoded.encoding == encoding::Encoding::Utf8 ||
              decoded.encoding == encoding::Encoding::Utf16Le ||
              decoded.encoding == encoding::Encoding::Utf16Be);
        if (decoded.encoding == encoding::Encoding::Utf8) {
            check(encode(decoded.text, encoding::Encoding::Utf8, encoding::Eol::Lf) == input);
        }
    }

    check_against_reference(input, decoded);
    check_round_trips(decoded.text);
    return 0;
}
