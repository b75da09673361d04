#pragma once
// Font files the font tests use: the built-in font written out under a Windows file name,
// and fonts of the system that may be missing (the tests that need them skip then).

#include "fonts/built_in_font.h"
#include "fonts/font_files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tovrin::fonts::test_fonts {

// Covers U+1D538 and U+1F600 (above U+FFFF) and U+2603, none of which the built-in font has.
inline const std::filesystem::path dejavu_sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path noto_sans_cjk =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

inline bool installed(const std::filesystem::path& file) {
    return std::filesystem::is_regular_file(file);
}

inline void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void write_built_in_font(const std::filesystem::path& file) {
    const auto bytes = built_in_font_data();
    write_file(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Sources with the given font folders and a matcher that answers from `by_char`, counting
// the questions it was asked.
struct FakeMatcher {
    std::map<char32_t, std::filesystem::path> by_char;
    std::map<char32_t, int> questions;

    FontSources sources(FontFolders folders = {}) {
        return {
            std::move(folders), {}, [this](char32_t c) -> std::optional<platform::FontFileFace> {
                ++questions[c];
                auto found = by_char.find(c);
                if (found == by_char.end()) {
                    return std::nullopt;
                }
                return platform::FontFileFace{found->second, 0};
            }};
    }
};

} // namespace tovrin::fonts::test_fonts
