/*
 * Loads a glyph into the face's slot and reads from it either the advance alone or a coverage
 * image too. The slot is overwritten by the next load on the same face, so the bitmap is copied
 * out before returning.
 */
#include "fonts/glyph_image.h"

#include <cstring>

namespace tovrin::fonts {
namespace {

// The advance comes from the same load as the image, so widths and drawing agree.
bool load(FontFace& face, unsigned glyph_index, PixelSize size) {
    // The size has to be set first, because FreeType scales the glyph to the face's current size
    // as it loads.
    return face.use_size(size) && FT_Load_Glyph(face.get(), glyph_index, face.load_flags()) == 0;
}

// The slot's advance is in 1/64 pixels: 544 gives 8.5.
float advance_of(FT_GlyphSlot slot) {
    return static_cast<float>(slot->advance.x) / 64;
}

// Gray bitmaps are copied row by row (their pitch may pad rows or run bottom-up); one-bit
// bitmaps, which some fonts carry for small sizes, become full coverage.
bool copy_coverage(const FT_Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    const auto width = static_cast<std::size_t>(bitmap.width);
    // A blank glyph has no rows, so it skips the loop and succeeds with empty coverage.
    out.resize(width * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // For a bottom-up bitmap of 3 rows with pitch -4, row 0 is read at offset 8 and row 2 at
        // offset 0.
        const unsigned char* source =
            bitmap.pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch
                              : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) *
                                                    -bitmap.pitch;
        std::uint8_t* target = out.data() + row * width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(target, source, width);
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (std::size_t column = 0; column < width; ++column) {
                // The leftmost pixel is the highest bit: column 10 is bit 0x20 of byte 1.
                const bool set = (source[column / 8] & (0x80 >> (column % 8))) != 0;
                target[column] = set ? 255 : 0;
            }
        } else {
            // Any other pixel format fails the glyph, which lets a font chain go on to its next
            // face.
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<float> glyph_advance(FontFace& face, unsigned glyph_index, PixelSize size) {
    if (!load(face, glyph_index, size)) {
        return std::nullopt;
    }
    return advance_of(face.get()->glyph);
}

std::optional<GlyphImage> render_glyph(FontFace& face, unsigned glyph_index, PixelSize size) {
    if (!load(face, glyph_index, size)) {
        return std::nullopt;
    }
    FT_GlyphSlot slot = face.get()->glyph;
    // A glyph loaded as a bitmap is left as it is, so one-bit images can still reach
    // copy_coverage.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return std::nullopt;
    }
    GlyphImage image;
    image.width = static_cast<int>(slot->bitmap.width);
    image.height = static_cast<int>(slot->bitmap.rows);
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.advance = advance_of(slot);
    if (!copy_coverage(slot->bitmap, image.coverage)) {
        return std::nullopt;
    }
    return image;
}

} // namespace tovrin::fonts
