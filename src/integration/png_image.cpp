/*
 * Assembles a PNG in memory from the inside out: pixel rows become scanlines, those are wrapped in
 * a zlib stream, and that goes into the middle one of three chunks behind the signature. Two
 * checksums are involved: a CRC-32 closes each chunk, an Adler-32 closes the zlib stream.
 */
#include "integration/png_image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tovrin::integration {
namespace {

// A stored block gives its length in 16 bits.
constexpr std::size_t stored_block_limit = 65535;

std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // Reducing at every step keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void append_big_endian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void append_chunk(std::string& out, std::string_view type, std::string_view data) {
    // The length counts the data alone, while the CRC below covers the type as well.
    append_big_endian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    append_big_endian(out, crc32(typed));
}

// A zlib stream of stored deflate blocks.
std::string stored_zlib(std::string_view raw) {
    std::string out{"\x78\x01", 2};
    std::size_t at = 0;
    // Runs once even for empty input, since the stream needs a final block. A 256 x 256 image has
    // 256 x 1025 = 262400 bytes of scanlines: four full blocks and a last one of 260.
    do {
        const std::size_t length = std::min(stored_block_limit, raw.size() - at);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        const auto size = static_cast<std::uint16_t>(length);
        const auto complement = static_cast<std::uint16_t>(~size);
        // Low byte first, as deflate has it, unlike the big-endian fields elsewhere.
        for (const std::uint16_t field : {size, complement}) {
            out += static_cast<char>(field & 0xFF);
            out += static_cast<char>(field >> 8);
        }
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    append_big_endian(out, adler32(raw));
    return out;
}

} // namespace

std::string encode_png(std::span<const std::uint8_t> rgba, int width, int height) {
    const auto row_bytes = static_cast<std::size_t>(width) * 4;
    std::string scanlines;
    scanlines.reserve((row_bytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        scanlines += '\0'; // filter type None
        // `rgba` must hold at least width x height x 4 bytes: a subspan past its end is undefined.
        const auto row = rgba.subspan(static_cast<std::size_t>(y) * row_bytes, row_bytes);
        scanlines.append(reinterpret_cast<const char*>(row.data()), row.size());
    }

    std::string header;
    append_big_endian(header, static_cast<std::uint32_t>(width));
    append_big_endian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, the first of which would otherwise end the text.
    header += std::string_view("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", stored_zlib(scanlines));
    append_chunk(png, "IEND", {});
    return png;
}

} // namespace tovrin::integration
