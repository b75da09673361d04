#include "encoding/utf16.h"

#include "encoding/break_blocks.h"
#include "encoding/byte_scan.h"
#include "encoding/utf8.h"
#include "platform/huge_pages.h"
#include "platform/parallel_parts.h"

#include <algorithm>
#include <vector>

namespace tovrin::encoding {
namespace {

bool is_lead_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_trail_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t unit_at(const unsigned char* data, std::size_t i, bool big) {
    const char32_t first = data[2 * i];
    const char32_t second = data[2 * i + 1];
    return big ? (first << 8) | second : (second << 8) | first;
}

void write_unit(char* out, char32_t unit, ByteOrder order) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out[0] = order == ByteOrder::Big ? high : low;
    out[1] = order == ByteOrder::Big ? low : high;
}

// Below this much input a part is not worth a thread of its own.
constexpr std::size_t bytes_per_part = std::size_t{16} << 20;

// How much of the file a part decodes before it gives those bytes back.
constexpr std::size_t units_per_stretch = std::size_t{1} << 20;

// What decoding a run of code units found besides its text.
struct UnitsDecoded {
    bool replaced = false;
    EolTally tally;
};

// Decodes code units [first, last), turning CR LF and a lone CR into LF: `blocks` takes a
// leading run of whole blocks and returns how many units it took (it may take none), and every
// other scalar value goes to `put`. A lead surrogate still waiting at `last` is unpaired, and so
// is the odd byte when `odd_byte` is set: they give one U+FFFD together.
template <class Blocks, class Put>
UnitsDecoded decode_units(const unsigned char* data, std::size_t first, std::size_t last, bool big,
                          bool odd_byte, Blocks blocks, Put put) {
    UnitsDecoded result;
    char32_t pending_lead = 0;
    std::size_t i = first;
    while (i < last) {
        if (pending_lead == 0) {
            i += blocks(i, last - i, result.tally);
            if (i == last) {
                break;
            }
        }
        const char32_t unit = unit_at(data, i++, big);
        if (pending_lead != 0) {
            const char32_t lead = pending_lead;
            pending_lead = 0;
            if (is_trail_surrogate(unit)) {
                put(0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            put(text::utf8::replacement_character);
            result.replaced = true;
        }
        if (is_lead_surrogate(unit)) {
            pending_lead = unit;
        } else if (is_trail_surrogate(unit)) {
            put(text::utf8::replacement_character);
            result.replaced = true;
        } else if (unit == '\r') {
            const bool pair = i < last && unit_at(data, i, big) == '\n';
            ++(pair ? result.tally.crlf : result.tally.cr);
            i += pair ? 1 : 0;
            put('\n');
        } else {
            result.tally.lf += unit == '\n';
            put(unit);
        }
    }
    if (pending_lead != 0 || odd_byte) {
        put(text::utf8::replacement_character);
        result.replaced = true;
    }
    return result;
}

// Where a part may start at or after unit `at`: never between the two units of a pair, nor
// between the CR and the LF of a line break.
std::size_t part_start(const unsigned char* data, std::size_t unit_count, std::size_t at,
                       bool big) {
    if (at == 0 || at >= unit_count) {
        return at;
    }
    const char32_t before = unit_at(data, at - 1, big);
    const char32_t unit = unit_at(data, at, big);
    const bool inside_pair = is_lead_surrogate(before) && is_trail_surrogate(unit);
    return inside_pair || (before == '\r' && unit == '\n') ? at + 1 : at;
}

} // namespace

Utf16Decoded decode_utf16_in_parts(std::string bytes, std::size_t skip, ByteOrder order,
                                   unsigned parts, std::size_t stretch_units) {
    skip = std::min(skip, bytes.size());
    auto* data = reinterpret_cast<unsigned char*>(bytes.data()) + skip;
    const std::size_t byte_count = bytes.size() - skip;
    const std::size_t unit_count = byte_count / 2;
    const bool big = order == ByteOrder::Big;
    const auto cut = [&](std::size_t even) { return part_start(data, unit_count, even, big); };
    const std::vector<std::size_t> starts = platform::part_bounds(0, unit_count, parts, cut);
    const auto odd_byte = [&](std::size_t t) { return t + 1 == parts && byte_count % 2 != 0; };

    // A first pass sizes each part's text exactly, so that the parts can write straight to
    // their place in one buffer and no page is touched that the text does not use.
    std::vector<std::size_t> offsets(parts + 1, 0);
    if (parts > 1) {
        platform::run_parts(starts, [&](std::size_t t, std::size_t first, std::size_t last) {
            std::size_t length = 0;
            decode_units(
                data, first, last, big, odd_byte(t),
                [&](std::size_t i, std::size_t left, EolTally& tally) {
                    const byte_scan::BlockStep step =
                        byte_scan::utf16_to_utf8(data + 2 * i, left, big, nullptr, tally);
                    length += step.written;
                    return step.read;
                },
                [&](char32_t code_point) { length += text::utf8::encoded_length(code_point); });
            offsets[t + 1] = length;
        });
        for (unsigned t = 0; t < parts; ++t) {
            offsets[t + 1] += offsets[t];
        }
    } else {
        // One part: the bound is enough, as the pages past the text are never touched.
        offsets[1] = 3 * unit_count + 3;
    }

    // Each part decodes in stretches and gives the file's bytes of a stretch back to the
    // system once it is done, so that the file and its text are not both resident whole. The
    // text's fresh pages are huge ones where the system allows: its page faults cost more
    // than the decoding.
    Utf16Decoded result;
    std::vector<UnitsDecoded> decoded(parts);
    result.text.resize_and_overwrite(offsets[parts], [&](char* out, std::size_t) {
        std::vector<std::size_t> ends(parts, 0);
        platform::advise_huge_pages(out, offsets[parts]);
        platform::run_parts(starts, [&](std::size_t t, std::size_t first, std::size_t last) {
            std::size_t written = offsets[t];
            const auto blocks = [&](std::size_t i, std::size_t left, EolTally& tally) {
                const byte_scan::BlockStep step = byte_scan::utf16_to_utf8(
                    data + 2 * i, left, big, reinterpret_cast<unsigned char*>(out) + written,
                    tally);
                written += step.written;
                return step.read;
            };
            const auto put = [&](char32_t code_point) {
                written += text::utf8::write(out + written, code_point);
            };
            const std::size_t stretches = std::max<std::size_t>(1, (last - first) / stretch_units);
            const std::vector<std::size_t> bounds =
                platform::part_bounds(first, last, stretches, cut);
            for (std::size_t k = 0; k < stretches; ++k) {
                const bool odd = k + 1 == stretches && odd_byte(t);
                const UnitsDecoded stretch =
                    decode_units(data, bounds[k], bounds[k + 1], big, odd, blocks, put);
                decoded[t].replaced = decoded[t].replaced || stretch.replaced;
                decoded[t].tally += stretch.tally;
                platform::discard_pages(data + 2 * bounds[k], 2 * (bounds[k + 1] - bounds[k]));
            }
            ends[t] = written;
        });
        return ends[parts - 1];
    });
    for (const UnitsDecoded& part : decoded) {
        result.replaced = result.replaced || part.replaced;
        result.tally += part.tally;
    }
    return result;
}

Utf16Decoded decode_utf16(std::string bytes, std::size_t skip, ByteOrder order) {
    const auto parts =
        static_cast<unsigned>(platform::parallel_part_count(bytes.size(), bytes_per_part));
    return decode_utf16_in_parts(std::move(bytes), skip, order, parts, units_per_stretch);
}

std::size_t write_utf16(char* out, std::string_view utf8, ByteOrder order) {
    const auto* data = reinterpret_cast<const unsigned char*>(utf8.data());
    const bool big = order == ByteOrder::Big;
    std::size_t written = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t ascii = byte_scan::ascii_bytes_to_units(
            data + pos, utf8.size() - pos, big, reinterpret_cast<unsigned char*>(out) + written);
        pos += ascii;
        written += 2 * ascii;
        if (pos == utf8.size()) {
            break;
        }
        const text::utf8::Decoded step = text::utf8::decode(utf8.substr(pos));
        pos += step.length;
        if (step.scalar >= 0x10000) {
            const char32_t offset = step.scalar - 0x10000;
            write_unit(out + written, 0xD800 + (offset >> 10), order);
            write_unit(out + written + 2, 0xDC00 + (offset & 0x3FF), order);
            written += 4;
        } else {
            write_unit(out + written, step.scalar, order);
            written += 2;
        }
    }
    return written;
}

} // namespace tovrin::encoding
