#pragma once
// Finding a font for a character the editor's fonts cannot show, through the system's font
// matcher (fontconfig). Windows has no matcher here: its fallbacks are a fixed list of files.

#include <filesystem>
#include <optional>

namespace tovrin::platform {

// One face of a font file; collections (.ttc) hold several.
struct FontFileFace {
    std::filesystem::path file;
    int face_index = 0;
    friend bool operator==(const FontFileFace&, const FontFileFace&) = default;
};

// The face the system's matcher picks for `c`, only when that face really has a glyph for it;
// nothing when no installed font covers `c`, and always nothing on Windows.
std::optional<FontFileFace> find_font_for_char(char32_t c);

} // namespace tovrin::platform
