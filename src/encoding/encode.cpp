/*
 * Converts pieces of UTF-8 text with LF breaks into one byte string in the wanted encoding and
 * line ending, led by its byte-order mark if it has one. It makes two passes over the same split
 * into parts: `encoded_size` measures each part, a running sum turns the sizes into offsets, and a
 * `PartWriter` per part fills its own range of the shared buffer. The ranges do not overlap, so
 * the parts need no locking. Both passes must agree to the byte, so a change to what is written
 * needs the same change in what is measured.
 */
#include "encoding/encode.h"

#include "encoding/byte_scan.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"
#include "platform/parallel_parts.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace tovrin {
namespace {

// Below this much text a part is not worth a thread of its own.
constexpr std::size_t bytes_per_part = std::size_t{16} << 20;

const unsigned char* as_bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view mark(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF";
    case Encoding::Utf16Le:
        return "\xFF\xFE";
    case Encoding::Utf16Be:
        return "\xFE\xFF";
    case Encoding::Utf8:
    case Encoding::Ansi:
        break;
    }
    return {};
}

bool is_utf16(Encoding encoding) {
    return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

ByteOrder byte_order(Encoding encoding) {
    return encoding == Encoding::Utf16Be ? ByteOrder::Big : ByteOrder::Little;
}

// Produces one byte per character, which is what `encoded_size` counts on: ASCII runs are copied
// whole, and each other character becomes its windows-1252 byte or '?'. The text must not end
// inside a UTF-8 sequence, since each call decodes its piece alone.
std::size_t write_windows1252(char* out, std::string_view utf8) {
    std::size_t written = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t ascii = byte_scan::ascii_prefix(as_bytes(utf8) + pos, utf8.size() - pos);
        std::ranges::copy(utf8.substr(pos, ascii), out + written);
        written += ascii;
        pos += ascii;
        if (pos == utf8.size()) {
            break;
        }
        const utf8::Decoded step = utf8::decode(utf8.substr(pos));
        pos += step.length;
        out[written++] = static_cast<char>(unicode_to_windows1252(step.scalar).value_or('?'));
    }
    return written;
}

// Writes the pieces of one part in one encoding and line ending.
class PartWriter {
public:
    PartWriter(Encoding encoding, Eol eol, char* out) : encoding_(encoding), eol_(eol), out_(out) {}

    // A piece may hold any number of breaks or none, and need not end at one. With CRLF, "a\nb"
    // goes out as "a", "\r\n", "b".
    void write(std::string_view utf8) {
        if (eol_ == Eol::Lf) {
            write_line(utf8);
            return;
        }
        while (!utf8.empty()) {
            const void* found = std::memchr(utf8.data(), '\n', utf8.size());
            if (found == nullptr) {
                write_line(utf8);
                return;
            }
            const auto line_size =
                static_cast<std::size_t>(static_cast<const char*>(found) - utf8.data());
            write_line(utf8.substr(0, line_size));
            // The break goes through the encoder like any text, so in little-endian UTF-16 CR LF
            // becomes 0D 00 0A 00.
            write_line(eol_ == Eol::Crlf ? "\r\n" : "\r");
            utf8.remove_prefix(line_size + 1);
        }
    }

private:
    void write_line(std::string_view utf8) {
        switch (encoding_) {
        case Encoding::Utf8:
        case Encoding::Utf8Bom:
            std::ranges::copy(utf8, out_);
            out_ += utf8.size();
            break;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            out_ += write_utf16(out_, utf8, byte_order(encoding_));
            break;
        case Encoding::Ansi:
            out_ += write_windows1252(out_, utf8);
            break;
        }
    }

    Encoding encoding_;
    Eol eol_;
    // Next byte to write in a buffer owned by the caller. Nothing here checks for its end; the
    // room comes from `encoded_size`.
    char* out_;
};

// The exact number of bytes the pieces take in the encoding and line ending.
std::size_t encoded_size(std::span<const std::string_view> pieces, Encoding encoding, Eol eol) {
    const bool utf8 = encoding == Encoding::Utf8 || encoding == Encoding::Utf8Bom;
    std::uint64_t size = 0;
    for (const std::string_view piece : pieces) {
        // CR and LF both take one byte, so the size is unchanged and the text need not be scanned.
        if (utf8 && eol != Eol::Crlf) {
            size += piece.size();
            continue;
        }
        const byte_scan::Utf8Counts counts = byte_scan::count_utf8(as_bytes(piece), piece.size());
        // CRLF adds one character per LF; a lone CR merely replaces it.
        const std::uint64_t break_extra = eol == Eol::Crlf ? counts.lf : 0;
        if (utf8) {
            size += piece.size() + break_extra;
        } else if (is_utf16(encoding)) {
            // A character above U+FFFF is in both counts and so gets its two units. One such
            // character and an LF, written with CRLF, give 2 * (2 + 1 + 1) = 8 bytes.
            size += 2 * (counts.chars + counts.supplementary + break_extra);
        } else {
            size += counts.chars + break_extra;
        }
    }
    return static_cast<std::size_t>(size);
}

} // namespace

std::string encode_pieces_in_parts(std::span<const std::string_view> pieces, Encoding encoding,
                                   Eol eol, unsigned parts) {
    const std::vector<std::size_t> bounds = platform::part_bounds(0, pieces.size(), parts);
    // Slot 0 takes the size of the mark and slot t + 1 that of part t, so each part writes only
    // its own slot. After the running sum, `places[t]` is where part t starts and the last slot is
    // the total: 3, 10, 20 become 3, 13, 33.
    std::vector<std::size_t> places(parts + 1, 0);
    places[0] = mark(encoding).size();
    platform::run_parts(bounds, [&](std::size_t t, std::size_t first, std::size_t last) {
        places[t + 1] = encoded_size(pieces.subspan(first, last - first), encoding, eol);
    });
    std::partial_sum(places.begin(), places.end(), places.begin());
    std::string bytes;
    // Avoids filling the buffer with zeros first, which obliges the mark and the parts together to
    // write every byte of it.
    bytes.resize_and_overwrite(places[parts], [&](char* out, std::size_t) {
        std::ranges::copy(mark(encoding), out);
        platform::run_parts(bounds, [&](std::size_t t, std::size_t first, std::size_t last) {
            PartWriter writer(encoding, eol, out + places[t]);
            for (std::size_t k = first; k < last; ++k) {
                writer.write(pieces[k]);
            }
        });
        return places[parts];
    });
    return bytes;
}

std::string encode_pieces(std::span<const std::string_view> pieces, Encoding encoding, Eol eol) {
    std::size_t text_size = 0;
    for (const std::string_view piece : pieces) {
        text_size += piece.size();
    }
    // A piece is never split, so there are no more parts than pieces. An empty list gives 0, which
    // is raised to 1 below so that the mark is still written.
    const auto parts = static_cast<unsigned>(
        std::min(pieces.size(), platform::parallel_part_count(text_size, bytes_per_part)));
    return encode_pieces_in_parts(pieces, encoding, eol, std::max(parts, 1u));
}

// The text is a single piece and is therefore encoded as one part, however long it is.
std::string encode(std::string_view text, Encoding encoding, Eol eol) {
    return encode_pieces(std::span(&text, 1), encoding, eol);
}

// Uses the same mapping as `write_windows1252`, so false means that encoding the text would put
// '?' for at least one character.
bool representable_in_ansi(std::string_view text) {
    return all_non_ascii_scalars(
        text, [](char32_t code_point) { return unicode_to_windows1252(code_point).has_value(); });
}

} // namespace tovrin
