#include "encoding/encode.h"

#include "encoding/byte_scan.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"
#include "platform/parallel_parts.h"

#include <algorithm>
#include <cstring>

namespace tovrin::encoding {
namespace {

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
        const text::utf8::Decoded step = text::utf8::decode(utf8.substr(pos));
        pos += step.length;
        out[written++] = static_cast<char>(unicode_to_windows1252(step.scalar).value_or('?'));
    }
    return written;
}

char* write_line(char* out, std::string_view utf8, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return std::ranges::copy(utf8, out).out;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return out + write_utf16(out, utf8, byte_order(encoding));
    case Encoding::Ansi:
        return out + write_windows1252(out, utf8);
    }
    return out;
}

// Writes the text in the encoding and line ending at `out`; returns the end of what it wrote.
char* write_text(char* out, std::string_view utf8, Encoding encoding, Eol eol) {
    if (eol == Eol::Lf) {
        return write_line(out, utf8, encoding);
    }
    const std::string_view line_break = eol == Eol::Crlf ? "\r\n" : "\r";
    while (!utf8.empty()) {
        const void* found = std::memchr(utf8.data(), '\n', utf8.size());
        if (found == nullptr) {
            return write_line(out, utf8, encoding);
        }
        const auto line_size =
            static_cast<std::size_t>(static_cast<const char*>(found) - utf8.data());
        out = write_line(out, utf8.substr(0, line_size), encoding);
        out = write_line(out, line_break, encoding);
        utf8.remove_prefix(line_size + 1);
    }
    return out;
}

// The most bytes one byte of text can become: a LF becomes CR LF, and in UTF-16 an ASCII
// character takes two bytes (a CR LF four). Every other character takes at most as many
// bytes as in UTF-8.
std::size_t most_bytes_per_text_byte(Encoding encoding, Eol eol) {
    const std::size_t per_break = eol == Eol::Crlf ? 2 : 1;
    return is_utf16(encoding) ? 2 * per_break : per_break;
}

// The longest start of the text that ends on a character's edge and is at most `size` bytes.
std::size_t whole_characters(std::string_view utf8, std::size_t size) {
    if (size >= utf8.size()) {
        return utf8.size();
    }
    while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) {
        --size;
    }
    return size;
}

// Room for the byte-order mark and the longest character (four bytes) at four bytes each.
constexpr std::size_t smallest_part_buffer = 16;

// Below this much text a part is not worth a thread of its own.
constexpr std::size_t bytes_per_part = std::size_t{16} << 20;

} // namespace

EncodedBytes::EncodedBytes(std::vector<std::string_view> pieces, Encoding encoding, Eol eol,
                           std::size_t part_buffer_size, std::size_t parts)
    : pieces_(std::move(pieces)), encoding_(encoding), eol_(eol),
      part_buffer_size_(std::max(part_buffer_size, smallest_part_buffer)) {
    for (const std::string_view piece : pieces_) {
        text_size_ += piece.size();
    }
    parts_ = parts > 0 ? parts : platform::parallel_part_count(text_size_, bytes_per_part);
}

void EncodedBytes::restart() {
    piece_ = 0;
    offset_ = 0;
    mark_given_ = false;
}

std::span<const std::string_view> EncodedBytes::next() {
    const bool own_bytes =
        (encoding_ == Encoding::Utf8 || encoding_ == Encoding::Utf8Bom) && eol_ == Eol::Lf;
    return own_bytes ? next_pieces() : next_encoded();
}

std::span<const std::string_view> EncodedBytes::next_pieces() {
    stretch_.clear();
    if (!mark_given_) {
        mark_given_ = true;
        if (!mark(encoding_).empty()) {
            stretch_.push_back(mark(encoding_));
        }
    }
    const std::size_t stretch_size = parts_ * part_buffer_size_;
    std::size_t size = 0;
    for (; piece_ < pieces_.size() && size < stretch_size; ++piece_) {
        if (!pieces_[piece_].empty()) {
            stretch_.push_back(pieces_[piece_]);
            size += pieces_[piece_].size();
        }
    }
    return stretch_;
}

// Takes the text for the next part: as much as `room` bytes could hold at the most, in whole
// characters.
void EncodedBytes::take_text(std::size_t room, std::vector<std::string_view>& text) {
    const std::size_t growth = most_bytes_per_text_byte(encoding_, eol_);
    for (std::size_t left = room / growth; piece_ < pieces_.size();) {
        const std::string_view rest = pieces_[piece_].substr(offset_);
        const std::size_t take = whole_characters(rest, left);
        if (take == 0 && !rest.empty()) {
            return;
        }
        if (take > 0) {
            text.push_back(rest.substr(0, take));
        }
        left -= take;
        offset_ += take;
        if (offset_ == pieces_[piece_].size()) {
            ++piece_;
            offset_ = 0;
        }
    }
}

// Each part of the stretch encodes its own share of the text into its own stretch of the
// buffer, on a thread of its own; their bytes follow one another in the stretch.
std::span<const std::string_view> EncodedBytes::next_encoded() {
    if (buffer_.empty()) {
        // No bigger than the whole text could need.
        const std::size_t needed =
            mark(encoding_).size() + most_bytes_per_text_byte(encoding_, eol_) * text_size_;
        part_buffer_size_ = std::min(part_buffer_size_, std::max(needed, smallest_part_buffer));
        buffer_.resize(parts_ * part_buffer_size_);
        part_text_.resize(parts_);
        part_bytes_.resize(parts_);
    }
    std::size_t mark_size = 0;
    if (!mark_given_) {
        mark_given_ = true;
        mark_size = std::ranges::copy(mark(encoding_), buffer_.data()).out - buffer_.data();
    }
    for (std::size_t part = 0; part < parts_; ++part) {
        part_text_[part].clear();
        take_text(part_buffer_size_ - (part == 0 ? mark_size : 0), part_text_[part]);
    }
    const std::vector<std::size_t> bounds = platform::part_bounds(0, parts_, parts_);
    platform::run_parts(bounds, [&](std::size_t part, std::size_t, std::size_t) {
        char* const start = buffer_.data() + part * part_buffer_size_;
        char* out = start + (part == 0 ? mark_size : 0);
        for (const std::string_view text : part_text_[part]) {
            out = write_text(out, text, encoding_, eol_);
        }
        part_bytes_[part] = std::string_view(start, static_cast<std::size_t>(out - start));
    });
    stretch_.clear();
    for (const std::string_view bytes : part_bytes_) {
        if (!bytes.empty()) {
            stretch_.push_back(bytes);
        }
    }
    return stretch_;
}

std::string encode_pieces(std::vector<std::string_view> pieces, Encoding encoding, Eol eol) {
    EncodedBytes source(std::move(pieces), encoding, eol);
    std::string bytes;
    for (auto stretch = source.next(); !stretch.empty(); stretch = source.next()) {
        for (const std::string_view piece : stretch) {
            bytes += piece;
        }
    }
    return bytes;
}

std::string encode(std::string_view text, Encoding encoding, Eol eol) {
    return encode_pieces({text}, encoding, eol);
}

// Uses the same mapping as `write_windows1252`, so false means that encoding the text would put
// '?' for at least one character.
bool representable_in_ansi(std::string_view text) {
    return all_non_ascii_scalars(
        text, [](char32_t code_point) { return unicode_to_windows1252(code_point).has_value(); });
}

} // namespace tovrin::encoding
