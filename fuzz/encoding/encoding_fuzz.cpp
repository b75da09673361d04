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
//   round-trip for text windows-1252 can represent.

#include "encoding/decode.h"
#include "encoding/encode.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

void check_round_trips(const std::string& text) {
    const bool fits_ansi = representable_in_ansi(text);
    for (const Encoding encoding : all_encodings) {
        if (encoding == Encoding::Ansi && !fits_ansi) {
            continue;
        }
        for (const Eol eol : all_eols) {
            const std::string bytes = encode(text, encoding, eol);
            const Decoded again = decode(bytes);
            const bool marked = encoding == Encoding::Utf8Bom || encoding == Encoding::Utf16Le ||
                                encoding == Encoding::Utf16Be;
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
        check(decode_windows1252(encode(text, Encoding::Ansi, Eol::Lf)) == text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Decoded decoded = decode(input);

    check(decoded.text.find('\r') == std::string::npos);
    check(is_valid_utf8(decoded.text));
    if (decoded.encoding == Encoding::Utf8 || decoded.encoding == Encoding::Ansi) {
        check(!decoded.invalid_bytes);
    }

    if (is_valid_utf8(input) && input.find('\r') == std::string::npos && !has_mark(input)) {
        check(decoded.encoding == Encoding::Utf8 || decoded.encoding == Encoding::Utf16Le ||
              decoded.encoding == Encoding::Utf16Be);
        if (decoded.encoding == Encoding::Utf8) {
            check(encode(decoded.text, Encoding::Utf8, Eol::Lf) == input);
        }
    }

    check_round_trips(decoded.text);
    return 0;
}
