// fontconfig ranks its candidates by coverage of the asked-for character set among other
// things, and always returns its best candidate even when none covers the character: the
// match counts only when its own character set holds the code point.

#include "platform/font_for_char.h"

#include "platform/posix/fc_pattern.h"

#include <memory>

namespace tovrin::platform {
namespace {

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

constexpr char32_t last_code_point = 0x10FFFF;

Pattern pattern_for_char(char32_t c) {
    CharSet wanted(FcCharSetCreate());
    Pattern pattern(FcPatternCreate());
    if (!wanted || !pattern || FcCharSetAddChar(wanted.get(), c) == 0 ||
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get()) == 0 ||
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue) == 0) {
        return nullptr;
    }
    return pattern;
}

bool covers(FcPattern* font, char32_t c) {
    FcCharSet* chars = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
           FcCharSetHasChar(chars, c) != 0;
}

} // namespace

std::optional<FontFileFace> find_font_for_char(char32_t c) {
    if (c > last_code_point) {
        return std::nullopt;
    }
    Pattern pattern = pattern_for_char(c);
    if (!pattern) {
        return std::nullopt;
    }
    Pattern font = best_match(pattern.get());
    if (!font || !covers(font.get(), c)) {
        return std::nullopt;
    }
    auto file = font_file(font.get());
    if (!file) {
        return std::nullopt;
    }
    int face_index = 0;
    if (FcPatternGetInteger(font.get(), FC_INDEX, 0, &face_index) != FcResultMatch) {
        face_index = 0;
    }
    return FontFileFace{std::move(*file), face_index};
}

} // namespace tovrin::platform
