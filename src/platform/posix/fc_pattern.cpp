/*
 * Runs a pattern through fontconfig's substitutions before matching it, and reads the file path
 * out of a match.
 */
#include "platform/posix/fc_pattern.h"

namespace tovrin::platform {

Pattern best_match(FcPattern* wanted) {
    if (FcConfigSubstitute(nullptr, wanted, FcMatchPattern) == 0) {
        return nullptr;
    }
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    Pattern font(FcFontMatch(nullptr, wanted, &result));
    // A pattern that comes back without a reported match is destroyed here by its owner.
    return result == FcResultMatch ? std::move(font) : nullptr;
}

std::optional<std::filesystem::path> font_file(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    // The string belongs to the pattern; the path copies it and so outlives the font.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace tovrin::platform
