#include "encoding/utf16.h"

#include "encoding/byte_scan.h"
#include "encoding/utf8.h"

namespace tovrin {
namespace {

bool is_lead_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_trail_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void write_unit(char* out, char32_t unit, ByteOrder order) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out[0] = order == ByteOrder::Big ? high : low;
    out[1] = order == ByteOrder::Big ? low : high;
}

} // namespace

Utf16Decoded decode_utf16(std::string_view bytes, ByteOrder order) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t unit_count = bytes.size() / 2;
    const bool big = order == ByteOrder::Big;
    auto unit_at = [&](std::size_t i) -> char32_t {
        const unsigned first = data[2 * i];
        const unsigned second = data[2 * i + 1];
        return big ? (first << 8) | second : (second << 8) | first;
    };

    Utf16Decoded result;
    // Each unit gives at most three bytes (a pair gives four for two units); untouched
    // reserved pages cost no memory.
    result.text.resize_and_overwrite(3 * unit_count + 3, [&](char* out, std::size_t) {
        std::size_t written = 0;
        auto put = [&](char32_t code_point) { written += write_utf8(out + written, code_point); };
        char32_t pending_lead = 0;
        std::size_t i = 0;
        while (i < unit_count) {
            if (pending_lead == 0) {
                const std::size_t ascii = byte_scan::ascii_units_to_bytes(
                    data + 2 * i, unit_count - i, big,
                    reinterpret_cast<unsigned char*>(out) + written);
                i += ascii;
                written += ascii;
                if (i == unit_count) {
                    break;
                }
            }
            const char32_t unit = unit_at(i++);
            if (pending_lead != 0) {
                const char32_t lead = pending_lead;
                pending_lead = 0;
                if (is_trail_surrogate(unit)) {
                    put(0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
                    continue;
                }
                put(replacement_character);
                result.replaced = true;
            }
            if (is_lead_surrogate(unit)) {
                pending_lead = unit;
            } else if (is_trail_surrogate(unit)) {
                put(replacement_character);
                result.replaced = true;
            } else {
                put(unit);
            }
        }
        if (pending_lead != 0 || bytes.size() % 2 != 0) {
            put(replacement_character);
            result.replaced = true;
        }
        return written;
    });
    return result;
}

void append_utf16(std::string& out, std::string_view utf8, ByteOrder order) {
    const auto* data = reinterpret_cast<const unsigned char*>(utf8.data());
    const bool big = order == ByteOrder::Big;
    const std::size_t start = out.size();
    // Every input byte gives at most two output bytes.
    out.resize_and_overwrite(start + 2 * utf8.size(), [&](char* buffer, std::size_t) {
        std::size_t written = start;
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            const std::size_t ascii =
                byte_scan::ascii_bytes_to_units(data + pos, utf8.size() - pos, big,
                                                reinterpret_cast<unsigned char*>(buffer) + written);
            pos += ascii;
            written += 2 * ascii;
            if (pos == utf8.size()) {
                break;
            }
            const Utf8Step step = read_utf8(utf8, pos);
            pos += step.length;
            if (step.code_point >= 0x10000) {
                const char32_t offset = step.code_point - 0x10000;
                write_unit(buffer + written, 0xD800 + (offset >> 10), order);
                write_unit(buffer + written + 2, 0xDC00 + (offset & 0x3FF), order);
                written += 4;
            } else {
                write_unit(buffer + written, step.code_point, order);
                written += 2;
            }
        }
        return written;
    });
}

} // namespace tovrin
