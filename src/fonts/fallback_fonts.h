#pragma once
// The faces tried for characters the editor's font lacks. Nothing is read until a character
// is missing. Then, the first time only, the system's fallback files (Windows fonts for
// symbols and scripts, by file name in the font folders) are loaded all at once; after
// that the system's font matcher is asked, once per character, for each one still missing.
// A file is read at most once, whether or not it could be used.

#include "fonts/font_face.h"
#include "fonts/font_files.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tovrin::fonts {

class FallbackFonts {
public:
    FallbackFonts(FT_Library library, FontSources sources);

    // Adds faces for those of `missing` that neither `primary` nor a fallback has. True
    // when any face was added.
    bool add_for(std::span<const char32_t> missing, const FontFace& primary);

    // In the order they were added.
    const std::vector<FontFace*>& faces() const { return in_order_; }

    // Whether `primary` or a fallback has a glyph for c.
    bool covers(const FontFace& primary, char32_t c) const;

    // The file and face of the first outline fallback with a glyph for c, adding faces as
    // add_for does: for a renderer that reads font files itself and draws no bitmap strikes
    // (the interface font's atlas).
    std::optional<platform::FontFileFace> outline_face_for(char32_t c);

private:
    bool add_system_files();
    bool add_match(char32_t c);
    FontFace* load(const std::filesystem::path& file, int face_index);
    bool append(FontFace* face);

    FT_Library library_;
    FontSources sources_;
    bool system_files_tried_ = false;
    std::unordered_set<char32_t> asked_;
    // Null for a file that is no usable font.
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<FontFace>> loaded_;
    std::vector<FontFace*> in_order_;
};

} // namespace tovrin::fonts
