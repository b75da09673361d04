#pragma once
// One face of a font, opened by FreeType from bytes in memory that it keeps alive as long
// as the face. The face's Unicode charmap is selected on opening (a UCS-4 one when the font
// has it, so code points above U+FFFF are found).

#include "fonts/pixel_size.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <ft2build.h>
#include <memory>
#include <span>
#include <string>
#include FT_FREETYPE_H

namespace tovrin::fonts {

class FontFace {
public:
    // Face `face_index` of a font file's bytes, which the face then owns.
    static std::expected<FontFace, std::string> open(FT_Library library, std::string bytes,
                                                     int face_index = 0);
    // A face over bytes that outlive it (the built-in font).
    static std::expected<FontFace, std::string>
    open_static(FT_Library library, std::span<const std::uint8_t> bytes, int face_index = 0);
    // The file read whole; an error when it cannot be read or is no font.
    static std::expected<FontFace, std::string>
    open_file(FT_Library library, const std::filesystem::path& file, int face_index = 0);

    // The glyph for c; 0 (the .notdef glyph) when the face has none.
    unsigned glyph_index(char32_t c) const;
    bool has_glyph(char32_t c) const { return glyph_index(c) != 0; }

    // Scales the face for the next glyph loads; false when it cannot take that size.
    bool use_size(PixelSize size);

    // At the size last used, in whole pixels: the line advance (ascender - descender + line
    // gap, rounded up) and the ascender.
    int line_height() const;
    int ascent() const;

    FT_Face get() const { return face_.get(); }

    // Fallback faces are hinted lightly: full hinting of their many-stroked glyphs costs half
    // again as much to rasterise a screen of them, and shapes them no better at these sizes.
    void hint_lightly() { load_flags_ = FT_LOAD_TARGET_LIGHT; }
    FT_Int32 load_flags() const { return load_flags_; }

private:
    struct Deleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    using Face = std::unique_ptr<FT_FaceRec_, Deleter>;

    static std::expected<FontFace, std::string> open_bytes(FT_Library library,
                                                           std::unique_ptr<const std::string> owned,
                                                           std::span<const std::uint8_t> bytes,
                                                           int face_index);
    FontFace(std::unique_ptr<const std::string> owned, Face face)
        : owned_(std::move(owned)), face_(std::move(face)) {}

    // Declared before the face so that the face is closed first.
    std::unique_ptr<const std::string> owned_;
    Face face_;
    PixelSize size_{0};
    FT_Int32 load_flags_ = FT_LOAD_DEFAULT;
};

} // namespace tovrin::fonts
