/*
 * Opens a font from bytes in memory and reports its glyph indexes and line metrics. The ways of
 * opening differ only in where the bytes come from: they all end in open_bytes, which rejects
 * fonts that cannot be scaled or have no Unicode charmap. The metrics follow the size last set
 * through use_size, so a successful call to it has to come first.
 */
#include "fonts/font_face.h"

#include "platform/platform.h"

#include <cmath>

namespace tovrin::fonts {
namespace {

// Rounds 1/64 pixels up to whole ones: 65 becomes 128 >> 6 = 2, while 64 becomes 127 >> 6 = 1.
int ceil_pixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

} // namespace

std::expected<FontFace, std::string> FontFace::open(FT_Library library, std::string bytes,
                                                    int face_index) {
    // The string lives on the heap so that its characters keep their address when the FontFace is
    // moved; FreeType reads from them as long as the face is open.
    auto owned = std::make_unique<const std::string>(std::move(bytes));
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(owned->data()),
                                             owned->size());
    return open_bytes(library, std::move(owned), view, face_index);
}

std::expected<FontFace, std::string>
FontFace::open_static(FT_Library library, std::span<const std::uint8_t> bytes, int face_index) {
    return open_bytes(library, nullptr, bytes, face_index);
}

std::expected<FontFace, std::string>
FontFace::open_file(FT_Library library, const std::filesystem::path& file, int face_index) {
    auto bytes = platform::read_file(file);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return open(library, std::move(*bytes), face_index);
}

std::expected<FontFace, std::string> FontFace::open_bytes(FT_Library library,
                                                          std::unique_ptr<const std::string> owned,
                                                          std::span<const std::uint8_t> bytes,
                                                          int face_index) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), face_index,
                           &face) != 0) {
        return std::unexpected("not a font FreeType can read");
    }
    // Owned from here on, so the error returns below close the face.
    Face owned_face(face);
    if (!FT_IS_SCALABLE(face)) {
        return std::unexpected("not a scalable font");
    }
    // FreeType's Unicode choice prefers a full-repertoire (UCS-4) charmap over a BMP one.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        return std::unexpected("a font without a Unicode charmap");
    }
    return FontFace(std::move(owned), std::move(owned_face));
}

unsigned FontFace::glyph_index(char32_t c) const {
    return FT_Get_Char_Index(face_.get(), c);
}

bool FontFace::use_size(PixelSize size) {
    if (size == size_) {
        return true;
    }
    // At 72 dpi a point is one pixel, so the size passes as 1/64 pixels; width 0 means the same as
    // the height.
    if (FT_Set_Char_Size(face_.get(), 0, size.sixty_fourths, 72, 72) != 0) {
        // No size from from_pixels is 0, so the next call asks FreeType again instead of trusting
        // the old size.
        size_ = PixelSize{0};
        return false;
    }
    size_ = size;
    return true;
}

// Scaled with the face's own y scale, which follows the whole-pixel size TrueType hinting
// may round to, so the lines match the glyphs drawn.
int FontFace::line_height() const {
    return ceil_pixels(FT_MulFix(face_->height, face_->size->metrics.y_scale));
}

// Rounded to the nearest pixel, not up as the line height is.
int FontFace::ascent() const {
    return static_cast<int>(
        std::lround(FT_MulFix(face_->ascender, face_->size->metrics.y_scale) / 64.0));
}

} // namespace tovrin::fonts
