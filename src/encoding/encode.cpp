#include "encoding/encode.h"

#include "encoding/byte_scan.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "encoding/windows1252.h"

#include <cstring>

namespace tovrin {
namespace {

const unsigned char* as_bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

bool is_utf16(Encoding encoding) {
    return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

ByteOrder byte_order(Encoding encoding) {
    return encoding == Encoding::Utf16Be ? ByteOrder::Big : ByteOrder::Little;
}

void append_windows1252(std::string& out, std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t ascii = byte_scan::ascii_prefix(as_bytes(utf8) + pos, utf8.size() - pos);
        out.append(utf8.substr(pos, ascii));
        pos += ascii;
        if (pos == utf8.size()) {
            break;
        }
        const utf8::Decoded step = utf8::decode(utf8.substr(pos));
        pos += step.length;
        out += static_cast<char>(unicode_to_windows1252(step.scalar).value_or('?'));
    }
}

} // namespace

Encoder::Encoder(Encoding encoding, Eol eol) : encoding_(encoding), eol_(eol) {
    switch (encoding) {
    case Encoding::Utf8Bom:
        bytes_ = "\xEF\xBB\xBF";
        break;
    case Encoding::Utf16Le:
        bytes_ = "\xFF\xFE";
        break;
    case Encoding::Utf16Be:
        bytes_ = "\xFE\xFF";
        break;
    case Encoding::Utf8:
    case Encoding::Ansi:
        break;
    }
}

void Encoder::reserve(ByteDelta utf8_bytes, LineDelta line_breaks) {
    const std::int64_t extra_per_break = eol_ == Eol::Crlf ? 1 : 0;
    // One UTF-8 byte never needs more than one code unit.
    const std::int64_t unit_size = is_utf16(encoding_) ? 2 : 1;
    const std::int64_t units = utf8_bytes.value + extra_per_break * line_breaks.value;
    bytes_.reserve(bytes_.size() + static_cast<std::size_t>(unit_size * units));
}

void Encoder::append(std::string_view utf8) {
    if (eol_ == Eol::Lf) {
        append_line(utf8);
        return;
    }
    while (!utf8.empty()) {
        const void* found = std::memchr(utf8.data(), '\n', utf8.size());
        if (found == nullptr) {
            append_line(utf8);
            return;
        }
        const auto line_size =
            static_cast<std::size_t>(static_cast<const char*>(found) - utf8.data());
        append_line(utf8.substr(0, line_size));
        append_break();
        utf8.remove_prefix(line_size + 1);
    }
}

void Encoder::append_line(std::string_view utf8) {
    switch (encoding_) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        bytes_.append(utf8);
        break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        append_utf16(bytes_, utf8, byte_order(encoding_));
        break;
    case Encoding::Ansi:
        append_windows1252(bytes_, utf8);
        break;
    }
}

void Encoder::append_break() {
    append_line(eol_ == Eol::Crlf ? "\r\n" : "\r");
}

std::string encode(std::string_view text, Encoding encoding, Eol eol) {
    Encoder encoder(encoding, eol);
    const std::uint64_t lf =
        eol == Eol::Crlf ? byte_scan::count_lf(as_bytes(text), text.size()) : 0;
    encoder.reserve(ByteDelta(static_cast<std::int64_t>(text.size())),
                    LineDelta(static_cast<std::int64_t>(lf)));
    encoder.append(text);
    return std::move(encoder).finish();
}

bool representable_in_ansi(std::string_view text) {
    return all_non_ascii_scalars(
        text, [](char32_t code_point) { return unicode_to_windows1252(code_point).has_value(); });
}

} // namespace tovrin
